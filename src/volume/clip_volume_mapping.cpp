// GClipVolume: the mappings by matrices and transformations, translation, scaling about the centre and division.
#include <cmath>

#include "quenril/matrix.h"
#include "quenril/settings.h"
#include "quenril/transf.h"
#include "quenril/vector.h"
#include "quenril/volume.h"
#include "settings/constants.h"
#include "settings/tolerances.h"
#include "vector/vector_ops.h"
#include "volume/clip_volume_ops.h"

using namespace quenril;

namespace {

GVector Normal(const double* plane) { return {plane[0], plane[1], plane[2]}; }

template <class V>
void SetNormal(double* plane, const V& n) {
  plane[0] = n.m_x;
  plane[1] = n.m_y;
  plane[2] = n.m_z;
}

// The volume moved by v (d becomes d - u . v for each plane, u its unit normal) or by -v (d + u . v), after
// normalising in place.
GClipVolume& Translate(GClipVolume& volume, const GVector& v, bool forward) {
  NormalizeClipPlanes(volume);
  const unsigned n = PlanesInUse(volume);
  for (unsigned k = 0; k < n; ++k) {
    double* plane = volume.m_planes[k];
    const double along = Dot(UnitNormal(plane), v);
    plane[3] = forward ? plane[3] - along : plane[3] + along;
  }
  return volume;
}

// The mean of points[0 .. n - 1]: their sum in order, divided by n.
GPosition Mean(const GPosition* points, unsigned n) {
  GVector sum = {points[0].m_x, points[0].m_y, points[0].m_z};
  for (unsigned k = 1; k < n; ++k) sum = Sum(sum, points[k]);
  return {sum.m_x / n, sum.m_y / n, sum.m_z / n};
}

}  // namespace

// The new normals are not normalised again: the result describes the mapped volume when m is orthonormal, and the
// next operation that normalises rescales each plane as a whole.
GClipVolume& GClipVolume::operator*=(const GMatrix& m) {
  NormalizeClipPlanes(*this);
  const unsigned n = PlanesInUse(*this);
  for (unsigned k = 0; k < n; ++k) SetNormal(m_planes[k], RowProduct(Normal(m_planes[k]), m));
  return *this;
}

GClipVolume operator*(const GClipVolume& volume, const GMatrix& m) {
  GClipVolume mapped = volume;
  return mapped *= m;
}

GClipVolume operator*(const GMatrix& m, const GClipVolume& volume) {
  GClipVolume mapped = volume;
  NormalizeClipPlanes(mapped);
  const unsigned n = PlanesInUse(mapped);
  for (unsigned k = 0; k < n; ++k) SetNormal(mapped.m_planes[k], ColumnProduct(m, Normal(mapped.m_planes[k])));
  return mapped;
}

// Each plane's normal turns with the matrix (GUnitVector * GTransf, its shear message included); its offset grows
// with the scale factor and moves against the translation.
GClipVolume& GClipVolume::operator*=(const GTransf& t) {
  NormalizeClipPlanes(*this);
  const unsigned n = PlanesInUse(*this);
  for (unsigned k = 0; k < n; ++k) {
    double* plane = m_planes[k];
    const GUnitVector u = UnitNormal(plane);
    const double d = plane[3] * t.m_scaling;
    const GUnitVector mapped = u * t;
    SetNormal(plane, mapped);
    plane[3] = d - Dot(mapped, t.m_translation);
  }
  return *this;
}

GClipVolume operator*(const GClipVolume& volume, const GTransf& t) {
  GClipVolume mapped = volume;
  return mapped *= t;
}

GClipVolume& GClipVolume::operator+=(const GVector& v) { return Translate(*this, v, true); }
GClipVolume& GClipVolume::operator-=(const GVector& v) { return Translate(*this, v, false); }

GClipVolume operator+(const GClipVolume& volume, const GVector& v) {
  GClipVolume moved = volume;
  return moved += v;
}

GClipVolume operator-(const GClipVolume& volume, const GVector& v) {
  GClipVolume moved = volume;
  return moved -= v;
}

// Every plane keeps its normal, and its distance from the centre is multiplied by s. The centre is the mean of the
// foot points for fewer than four planes and the mean of the corners for more. A volume of four or more planes may
// have no corner at all (four planes whose normals lie in one plane bound an endless tube): the mean of no points
// being undefined, such a volume is scaled about the mean of its foot points, as a volume of fewer planes is.
GClipVolume operator*(const GClipVolume& volume, double s) {
  if (volume.m_numPlanes == 0 || volume.m_numPlanes > kMaxClipPlanes) {
    Gassert_debug("GClipVolume: can't multiple by scalar when count<=0 or > 6");
    return volume;
  }
  if (s < 0) Gassert_debug("GClipVolume: should not multiply by scalar < 0.0");
  GClipVolume normalized = volume;
  NormalizeClipPlanes(normalized);
  const unsigned n = normalized.m_numPlanes;
  GUnitVector normals[kMaxClipPlanes];
  GPosition feet[kMaxClipPlanes];
  for (unsigned k = 0; k < n; ++k) {
    normals[k] = UnitNormal(normalized.m_planes[k]);
    feet[k] = FootPoint(normals[k], normalized.m_planes[k][3]);
  }
  GPosition centre = Mean(feet, n);
  if (n >= 4) {
    GPosition corners[kMaxPlaneTriples];
    const unsigned found = FindClipVolumeVertices(normalized, feet, normals, DistanceTolerance(), corners);
    if (found > 0) centre = Mean(corners, found);
  }
  GPosition scaled[kMaxClipPlanes];
  for (unsigned k = 0; k < n; ++k) {
    const GVector offset = Difference(feet[k], centre);
    scaled[k] = {offset.m_x * s, offset.m_y * s, offset.m_z * s};
  }
  return BuildClipVolume(n, scaled, normals) + GVector{centre.m_x, centre.m_y, centre.m_z};
}

GClipVolume& GClipVolume::operator*=(double s) { return *this = *this * s; }

// DBL_EPSILON, strict: a smaller divisor is reported; one of smaller magnitude gives the factor 1e30.
GClipVolume operator/(const GClipVolume& volume, double s) {
  double factor;
  if (s < kZeroDivisor) {
    Gassert_debug("GClipVolume: scalar < tolerance");
    factor = std::fabs(s) < kZeroDivisor ? kHugeReciprocal : 1.0 / s;
  } else {
    factor = 1.0 / s;
  }
  return volume * factor;
}

// DBL_EPSILON, strict: a divisor of smaller magnitude becomes DBL_EPSILON, so the factor is 2^52.
GClipVolume& GClipVolume::operator/=(double s) {
  if (s < kZeroDivisor) {
    Gassert_debug("GClipVolume: trying to divide by number < GSMALLRELTO1");
    if (std::fabs(s) < kZeroDivisor) s = kZeroDivisor;
  }
  return *this = *this / s;
}
