// Validity assertions of the point, vector, box, matrix and transformation types of 3D space and of the plane.
#include <cmath>

#include "quenril/assert.h"
#include "quenril/box.h"
#include "quenril/matrix.h"
#include "quenril/settings.h"
#include "quenril/transf.h"
#include "quenril/vector.h"
#include "settings/constants.h"
#include "settings/invalid_number.h"
#include "settings/tolerances.h"
#include "vector/validity.h"

using namespace quenril;

namespace {

constexpr const char* kInvalidPosition = "GPosition has an invalid coordinate";
constexpr const char* kInvalidVector = "GVector has an invalid coordinate";

// x, y and z in this order, up to the first invalid one: reports the message once and returns false for an invalid
// coordinate.
template <class T>
bool CoordinatesPass(const T& v, const char* message) {
  if (!IsInvalidNumber(v.m_x) && !IsInvalidNumber(v.m_y) && !IsInvalidNumber(v.m_z)) return true;
  Gassert_debug(message);
  return false;
}

}  // namespace

void Gassert_valid(const GPosition& p) { CoordinatesPass(p, kInvalidPosition); }

void Gassert_valid(const GPosition& p, int* valid) {
  *valid = 1;
  if (!CoordinatesPass(p, kInvalidPosition)) *valid = 0;
}

void Gassert_valid(const GVector& v) { CoordinatesPass(v, kInvalidVector); }

void Gassert_valid(const GVector& v, int* valid) {
  *valid = 1;
  if (!CoordinatesPass(v, kInvalidVector)) *valid = 0;
}

void Gassert_valid(const GUnitVector& u) { AssertUnitVector(u); }

void Gassert_valid(const GBox& box) {
  int valid;
  Gassert_valid(box, &valid);
}

void Gassert_valid(const GBox& box, int* valid) {
  const bool low = CoordinatesPass(box.m_low, kInvalidPosition);
  const bool high = CoordinatesPass(box.m_high, kInvalidPosition);
  *valid = low && high ? 1 : 0;
}

void Gassert_valid(const GMatrix& m) {
  int valid;
  Gassert_valid(m, &valid);
}

void Gassert_valid(const GMatrix& m, int* valid) {
  bool rowsPass = true;
  for (unsigned int i = 0; i < 3; ++i) rowsPass = CoordinatesPass(m[i], kInvalidVector) && rowsPass;
  *valid = rowsPass ? 1 : 0;
}

void Gassert_valid(const GTransf& t) {
  int valid;
  Gassert_valid(t, &valid);
}

void Gassert_valid(const GTransf& t, int* valid) {
  *valid = 1;
  Gassert_valid(t.m_translation, valid);
  if (*valid == 0) return;
  // The scale factor must reach the distance tolerance; the tolerance itself passes.
  if (!std::isfinite(t.m_scaling) || DistanceTolerance() > t.m_scaling) {
    *valid = 0;
    Gassert_debug("GTransf has an invalid scale");
  }
  if (!t.m_matrix.IsEuclidean()) {
    *valid = 0;
    Gassert_debug("GTransf is not Euclidean");
  }
  if (t.m_hasShear) {
    *valid = 0;
    Gassert_debug("GTransf has Shear");
  }
  // A contradiction of the bookkeeping rather than an invalid transformation: the flag stays as it is.
  if (t.m_hasReflection && GetDeterminant(t.m_matrix) > 0.0)
    Gassert_debug("GTransf has Reflection but a positive determinant");
}

// Each element is compared with its affine value within the relative tolerance, bound included.
void Gassert_valid(const G4x4& m) {
  const double r = RelativeTolerance();
  const double* e = m.m_matrix;
  if (std::fabs(e[3]) > r) Gassert_debug("G4x4: m_matrix[3] is not 0");
  if (std::fabs(e[7]) > r) Gassert_debug("G4x4: m_matrix[7] is not 0");
  if (std::fabs(e[11]) > r) Gassert_debug("G4x4: m_matrix[11] is not 0");
  if (std::fabs(e[15] - 1) > r) Gassert_debug("G4x4: m_matrix[15] is not 1");
}

void Gassert_valid(const GPosition2d& p) { EvaluatePlaneCoordinates(p); }

void Gassert_valid(const GVector2d& v) { EvaluatePlaneCoordinates(v); }

void Gassert_valid(const GUnitVector2d& u) {
  EvaluatePlaneCoordinates(u);
  static_cast<void>(DistanceTolerance());
}

void Gassert_valid(const GBox2d& box) {
  Gassert_valid(box.m_low);
  Gassert_valid(box.m_high);
}

void Gassert_valid(const GMatrix2d& m) {
  Gassert_valid(m[0]);
  Gassert_valid(m[1]);
}

void Gassert_valid(const GTransf2d& t) {
  Gassert_valid(t.m_matrix);
  Gassert_valid(t.m_translation);
  static_cast<void>(t.m_matrix.IsEuclidean());
  if (std::isfinite(t.m_scaling)) static_cast<void>(DistanceTolerance());
  if (t.m_hasReflection) static_cast<void>(GetDeterminant(t.m_matrix));
}
