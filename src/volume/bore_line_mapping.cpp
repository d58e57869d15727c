// GBoreLine: scaling and division by a scalar, and the mappings by matrices and transformations.
#include <cmath>

#include "quenril/matrix.h"
#include "quenril/settings.h"
#include "quenril/transf.h"
#include "quenril/vector.h"
#include "quenril/volume.h"
#include "settings/constants.h"
#include "vector/vector_ops.h"

using namespace quenril;

namespace {

// The limits and the radius times s; the line is scaled about its own point.
GBoreLine& MultiplyLengths(GBoreLine& line, double s) {
  line.m_front = line.m_front * s;
  line.m_back = line.m_back * s;
  line.m_radius = line.m_radius * s;
  return line;
}

// s < DBL_EPSILON (strict) reports the message; |s| < DBL_EPSILON (strict) then divides by DBL_EPSILON instead.
GBoreLine& DivideLengths(GBoreLine& line, double s, const char* message) {
  if (s < kZeroDivisor) {
    Gassert_debug(message);
    if (std::fabs(s) < kZeroDivisor) s = kZeroDivisor;
  }
  line.m_front = line.m_front / s;
  line.m_back = line.m_back / s;
  line.m_radius = line.m_radius / s;
  return line;
}

}  // namespace

// DBL_EPSILON, strict: a factor below it is reported and used all the same.
GBoreLine operator*(const GBoreLine& line, double s) {
  if (s < kZeroDivisor) Gassert_debug("GBoreLine: trying to multiply by value <= 0.0");
  GBoreLine scaled = line;
  return MultiplyLengths(scaled, s);
}

GBoreLine& GBoreLine::operator*=(double s) {
  if (s < kZeroDivisor) Gassert_debug("GBoreLine: multiplying by 0.0");
  return MultiplyLengths(*this, s);
}

GBoreLine operator/(const GBoreLine& line, double s) {
  GBoreLine divided = line;
  return DivideLengths(divided, s, "GBoreLine: trying to divide by value <= 0.0");
}

GBoreLine& GBoreLine::operator/=(double s) { return DivideLengths(*this, s, "GBoreLine: scalar < tol"); }

// A matrix moves the point and turns the direction; the limits and the radius keep their values.
GBoreLine operator*(const GBoreLine& line, const GMatrix& m) {
  return {RowProduct(line.m_point, m), line.m_direction * m, line.m_front, line.m_back, line.m_radius};
}

GBoreLine operator*(const GMatrix& m, const GBoreLine& line) {
  return {ColumnProduct(m, line.m_point), m * line.m_direction, line.m_front, line.m_back, line.m_radius};
}

GBoreLine& GBoreLine::operator*=(const GMatrix& m) {
  m_point *= m;
  m_direction *= m;
  return *this;
}

GBoreLine operator*(const GBoreLine& line, const GTransf& t) {
  GBoreLine mapped = {TransformPosition(line.m_point, t), line.m_direction * t, line.m_front, line.m_back,
                      line.m_radius};
  return MultiplyLengths(mapped, t.m_scaling);
}

GBoreLine& GBoreLine::operator*=(const GTransf& t) {
  m_point *= t;
  m_direction *= t;
  return MultiplyLengths(*this, t.m_scaling);
}
