// The readers of the text form: bare numbers in the writers' order, stored straight into the value's fields.
#include <stdint.h>
#include <stdio.h>

#include "io/scan_format.h"
#include "quenril/io.h"
#include "quenril/matrix.h"
#include "quenril/transf.h"
#include "quenril/volume.h"
#include "settings/constants.h"

using namespace quenril;

namespace {

// One formatted read into the given fields, by the kernel's own scanning: the C locale's numbers whatever the
// process's locale, read as glibc's fscanf reads them on every platform. If fewer numbers convert than the fields (a
// number that does not convert, the end of the stream), the status becomes 2 and false is returned: the fields
// from the failing number on keep their values, and the caller reads nothing more.
template <class... Fields>
bool Read(FILE* stream, long* status, const char* format, Fields&... fields) {
  if (ScanFields(stream, format, {ScanTarget(&fields)...}) == static_cast<int>(sizeof...(Fields))) return true;
  *status = 2;
  return false;
}

// The low and the high corner of a GBox2d, the two rows of a GMatrix2d: two pairs of doubles.
void ReadTwoPairs(FILE* stream, double& a, double& b, double& c, double& d, long* status) {
  *status = 0;
  Read(stream, status, "%lf %lf", a, b) && Read(stream, status, "%lf %lf", c, d);
}

// Each flag as an unsigned decimal, stored as its low 8 bits.
template <class Transf>
void ReadFlags(FILE* stream, Transf& t, long* status) {
  Read(stream, status, "%hhu", t.m_hasRotation) && Read(stream, status, "%hhu", t.m_hasReflection) &&
      Read(stream, status, "%hhu", t.m_hasShear);
}

// The point count of a fence or a prism, read as a 64-bit unsigned long on every platform. A count above
// kMostTextPoints gives the status 1; one that does not fit the 32-bit field is stored as the field's largest value,
// so that the stored count is above the limit too. Returns whether the positions are to be read.
bool ReadCount(FILE* stream, uint32_t& count, long* status) {
  uint64_t read = 0;
  if (!Read(stream, status, "%lu", read)) return false;
  count = read > UINT32_MAX ? UINT32_MAX : static_cast<uint32_t>(read);
  if (read <= kMostTextPoints) return true;
  *status = 1;
  return false;
}

// count positions into points[0 .. count - 1]; count is at most kMostTextPoints.
bool ReadPositions(FILE* stream, uint32_t count, GPosition* points, long* status) {
  for (uint32_t i = 0; i < count; ++i)
    if (!Read(stream, status, "%lf%lf%lf", points[i].m_x, points[i].m_y, points[i].m_z)) return false;
  return true;
}

// The eye point of a cone or a frustum, after the numbers of its bore line or fence, if those were read.
void ReadEyePoint(FILE* stream, GPosition& e, long* status) {
  if (*status == 0) Read(stream, status, "%lf%lf%lf", e.m_x, e.m_y, e.m_z);
}

}  // namespace

void GRead_from_File(FILE* stream, G4x4& m, long* status) {
  *status = 0;
  double* e = m.m_matrix;
  Read(stream, status, "%lf %lf %lf", e[0], e[1], e[2]) && Read(stream, status, "%lf %lf %lf", e[4], e[5], e[6]) &&
      Read(stream, status, "%lf %lf %lf", e[8], e[9], e[10]) &&
      Read(stream, status, "%lf %lf %lf", e[12], e[13], e[14]) &&
      Read(stream, status, "%lf %lf %lf %lf", e[3], e[7], e[11], e[15]);
}

void GRead_from_File(FILE* stream, GBoreLine& line, long* status) {
  *status = 0;
  GPosition& p = line.m_point;
  GUnitVector& d = line.m_direction;
  Read(stream, status, "%lf %lf %lf", p.m_x, p.m_y, p.m_z) &&
      Read(stream, status, "%lf %lf %lf", d.m_x, d.m_y, d.m_z) && Read(stream, status, "%lf", line.m_front) &&
      Read(stream, status, "%lf", line.m_back) && Read(stream, status, "%lf", line.m_radius);
}

void GRead_from_File(FILE* stream, GBoreCone& cone, long* status) {
  *status = 0;
  GRead_from_File(stream, cone.m_boreLine, status);
  ReadEyePoint(stream, cone.m_eyePoint, status);
}

void GRead_from_File(FILE* stream, GBox& box, long* status) {
  *status = 0;
  GPosition& l = box.m_low;
  GPosition& h = box.m_high;
  Read(stream, status, "%lf %lf %lf", l.m_x, l.m_y, l.m_z) && Read(stream, status, "%lf %lf %lf", h.m_x, h.m_y, h.m_z);
}

void GRead_from_File(FILE* stream, GBox2d& box, long* status) {
  ReadTwoPairs(stream, box.m_low.m_x, box.m_low.m_y, box.m_high.m_x, box.m_high.m_y, status);
}

void GRead_from_File(FILE* stream, GMatrix2d& m, long* status) {
  ReadTwoPairs(stream, m.m_matrix[0], m.m_matrix[1], m.m_matrix[2], m.m_matrix[3], status);
}

void GRead_from_File(FILE* stream, GMatrix& m, long* status) {
  *status = 0;
  double* e = m.m_matrix;
  Read(stream, status, "%lf %lf %lf", e[0], e[1], e[2]) && Read(stream, status, "%lf %lf %lf", e[3], e[4], e[5]) &&
      Read(stream, status, "%lf %lf %lf", e[6], e[7], e[8]);
}

void GRead_from_File(FILE* stream, GTransf& t, long* status) {
  *status = 0;
  GRead_from_File(stream, t.m_matrix, status);
  if (*status != 0) return;
  GVector& v = t.m_translation;
  if (Read(stream, status, "%lf %lf %lf", v.m_x, v.m_y, v.m_z) && Read(stream, status, "%lf", t.m_scaling))
    ReadFlags(stream, t, status);
}

void GRead_from_File(FILE* stream, GTransf2d& t, long* status) {
  *status = 0;
  GRead_from_File(stream, t.m_matrix, status);
  if (*status != 0) return;
  GVector2d& v = t.m_translation;
  if (Read(stream, status, "%lf %lf", v.m_x, v.m_y) && Read(stream, status, "%lf", t.m_scaling))
    ReadFlags(stream, t, status);
}

void GRead_from_File(FILE* stream, GPtFence& fence, long* status) {
  *status = 0;
  if (fence.m_points == nullptr) {
    *status = 2;
    return;
  }
  if (!ReadCount(stream, fence.m_numPoints, status) ||
      !ReadPositions(stream, fence.m_numPoints, fence.m_points, status))
    return;
  GUnitVector& d = fence.m_direction;
  Read(stream, status, "%lf%lf%lf", d.m_x, d.m_y, d.m_z) && Read(stream, status, "%lf%lf", fence.m_front, fence.m_back);
}

void GRead_from_File(FILE* stream, GPtFrustum& frustum, long* status) {
  *status = 0;
  GRead_from_File(stream, frustum.m_fence, status);
  ReadEyePoint(stream, frustum.m_eyePoint, status);
}

void GRead_from_File(FILE* stream, GRtPrism& prism, long* status) {
  *status = 0;
  if (prism.m_points == nullptr) {
    *status = 2;
    return;
  }
  GRead_from_File(stream, prism.m_transf, status);
  if (*status != 0 || !ReadCount(stream, prism.m_numPoints, status) ||
      !ReadPositions(stream, prism.m_numPoints, prism.m_points, status))
    return;
  Read(stream, status, "%lf", prism.m_height);
}
