// The writers of the text form: a header line, one labelled line per member, full-precision numbers.
#include <stdio.h>

#include "quenril/io.h"
#include "quenril/matrix.h"
#include "quenril/transf.h"
#include "quenril/volume.h"

namespace {

// Whether fprintf wrote its line. A stream that reports an output error gives the status 2, and the caller writes
// nothing more.
bool Written(int printed, long* status) {
  if (printed >= 0) return true;
  *status = 2;
  return false;
}

// One element of a G4x4 with the line it is printed on.
struct ElementLine {
  const char* format;
  int element;
};

// The rotation rows, the translation and the extras, each group after the first opened by a blank line.
constexpr ElementLine k4x4Lines[16] = {
    {"%20.15le\n", 0},    {"%20.15le\n", 1},   {"%20.15le\n", 2},   {"\n%20.15le\n", 4},
    {"%20.15le\n", 5},    {"%20.15le\n", 6},   {"\n%20.15le\n", 8}, {"%20.15le\n", 9},
    {"%20.15le\n", 10},   {"\n%20.15le\n", 12}, {"%20.15le\n", 13}, {"%20.15le\n", 14},
    {"\n %20.15le\n", 3}, {" %20.15le\n", 7},  {" %20.15le\n", 11}, {" %20.15le\n", 15},
};

constexpr const char* k4x4Legend =
    "G4x4: Rotation, Translation, extras\n"
    "Rotation: 0 1 2, 4 5 6, 8 9 10\n"
    "Translation: 12 13 14\n"
    "Extras(perspective): 3 7 11 15\n";

// The flags of a 3D or 2D transformation, after its scaling.
template <class Transf>
void PrintFlags(FILE* stream, const Transf& t, long* status) {
  Written(fprintf(stream, " hasRot: %hu\n", static_cast<unsigned short>(t.m_hasRotation)), status) &&
      Written(fprintf(stream, " hasRef: %hu\n", static_cast<unsigned short>(t.m_hasReflection)), status) &&
      Written(fprintf(stream, " hasShe: %hu\n", static_cast<unsigned short>(t.m_hasShear)), status);
}

// The positions of a fence or prism, each after its index in brackets. Counts and indexes go through unsigned long,
// whatever the width of the field.
void PrintPositions(FILE* stream, uint32_t count, const GPosition* points, long* status) {
  for (uint32_t i = 0; i < count; ++i) {
    const GPosition& p = points[i];
    if (!Written(fprintf(stream, " [%lu] %20.15le %20.15le %20.15le\n", static_cast<unsigned long>(i), p.m_x, p.m_y,
                         p.m_z),
                 status))
      return;
  }
}

bool PrintCount(FILE* stream, uint32_t count, long* status) {
  return Written(fprintf(stream, " number of points: %lu\n", static_cast<unsigned long>(count)), status);
}

}  // namespace

void GPrint_to_File(FILE* stream, const G4x4& m, long* status) {
  *status = 0;
  for (const ElementLine& line : k4x4Lines)
    if (!Written(fprintf(stream, line.format, m.m_matrix[line.element]), status)) return;
  Written(fputs(k4x4Legend, stream), status);
}

void GPrint_to_File(FILE* stream, const GBoreLine& line, long* status) {
  *status = 0;
  const GPosition& p = line.m_point;
  const GUnitVector& d = line.m_direction;
  Written(fprintf(stream, "GBoreLine:\n"), status) &&
      Written(fprintf(stream, " point: %20.15le %20.15le %20.15le\n", p.m_x, p.m_y, p.m_z), status) &&
      Written(fprintf(stream, " direction: %20.15le %20.15le %20.15le\n", d.m_x, d.m_y, d.m_z), status) &&
      Written(fprintf(stream, " front:  %20.15le\n", line.m_front), status) &&
      Written(fprintf(stream, " back:   %20.15le\n", line.m_back), status) &&
      Written(fprintf(stream, " radius: %15.15lf\n", line.m_radius), status);
}

void GPrint_to_File(FILE* stream, const GBoreCone& cone, long* status) {
  *status = 0;
  if (!Written(fprintf(stream, "GBoreCone:\n"), status)) return;
  GPrint_to_File(stream, cone.m_boreLine, status);
  if (*status != 0) return;
  const GPosition& e = cone.m_eyePoint;
  Written(fprintf(stream, " eye point: %20.15le %20.15le %20.15le\n", e.m_x, e.m_y, e.m_z), status);
}

void GPrint_to_File(FILE* stream, const GBox& box, long* status) {
  *status = 0;
  const GPosition& l = box.m_low;
  const GPosition& h = box.m_high;
  Written(fprintf(stream, "GBox:\n"), status) &&
      Written(fprintf(stream, " low:  %20.15le %20.15le %20.15le\n", l.m_x, l.m_y, l.m_z), status) &&
      Written(fprintf(stream, " high: %20.15le %20.15le %20.15le\n", h.m_x, h.m_y, h.m_z), status);
}

void GPrint_to_File(FILE* stream, const GBox2d& box, long* status) {
  *status = 0;
  const GPosition2d& l = box.m_low;
  const GPosition2d& h = box.m_high;
  Written(fprintf(stream, "GBox2d:\n"), status) &&
      Written(fprintf(stream, " low:  %20.15le %20.15le\n", l.m_x, l.m_y), status) &&
      Written(fprintf(stream, " high: %20.15le %20.15le\n", h.m_x, h.m_y), status);
}

void GPrint_to_File(FILE* stream, const GMatrix2d& m, long* status) {
  *status = 0;
  const double* e = m.m_matrix;
  Written(fprintf(stream, "GMatrix2d (in rows):\n"), status) &&
      Written(fprintf(stream, " %20.15le %20.15le\n", e[0], e[1]), status) &&
      Written(fprintf(stream, " %20.15le %20.15le\n", e[2], e[3]), status);
}

void GPrint_to_File(FILE* stream, const GMatrix& m, long* status) {
  *status = 0;
  const double* e = m.m_matrix;
  Written(fprintf(stream, "GMatrix (in rows):\n"), status) &&
      Written(fprintf(stream, " %20.15le %20.15le %20.15le\n", e[0], e[1], e[2]), status) &&
      Written(fprintf(stream, " %20.15le %20.15le %20.15le\n", e[3], e[4], e[5]), status) &&
      Written(fprintf(stream, " %20.15le %20.15le %20.15le\n", e[6], e[7], e[8]), status);
}

void GPrint_to_File(FILE* stream, const GTransf& t, long* status) {
  *status = 0;
  if (!Written(fprintf(stream, "GTransf:\n"), status)) return;
  GPrint_to_File(stream, t.m_matrix, status);
  if (*status != 0) return;
  const GVector& v = t.m_translation;
  Written(fprintf(stream, " translation: %20.15le %20.15le %20.15le\n", v.m_x, v.m_y, v.m_z), status) &&
      Written(fprintf(stream, " scaling: %20.15le\n", t.m_scaling), status);
  if (*status == 0) PrintFlags(stream, t, status);
}

void GPrint_to_File(FILE* stream, const GTransf2d& t, long* status) {
  *status = 0;
  if (!Written(fprintf(stream, "GTransf2d:\n"), status)) return;
  GPrint_to_File(stream, t.m_matrix, status);
  if (*status != 0) return;
  const GVector2d& v = t.m_translation;
  Written(fprintf(stream, " translation: %20.15le %20.15le\n", v.m_x, v.m_y), status) &&
      Written(fprintf(stream, " scaling: %20.15le\n", t.m_scaling), status);
  if (*status == 0) PrintFlags(stream, t, status);
}

void GPrint_to_File(FILE* stream, const GPtFence& fence, long* status) {
  *status = 0;
  if (fence.m_points == nullptr) {
    *status = 2;
    return;
  }
  if (!Written(fprintf(stream, "GPtFence:\n"), status) || !PrintCount(stream, fence.m_numPoints, status)) return;
  PrintPositions(stream, fence.m_numPoints, fence.m_points, status);
  if (*status != 0) return;
  const GUnitVector& d = fence.m_direction;
  Written(fprintf(stream, " direction: %20.15le %20.15le %20.15le\n", d.m_x, d.m_y, d.m_z), status) &&
      Written(fprintf(stream, " front: %20.15le\n", fence.m_front), status) &&
      Written(fprintf(stream, " back:  %20.15le\n", fence.m_back), status);
}

// The header comes first, so that a fence without points still leaves it.
void GPrint_to_File(FILE* stream, const GPtFrustum& frustum, long* status) {
  *status = 0;
  if (!Written(fprintf(stream, "GPtFrustum:\n"), status)) return;
  GPrint_to_File(stream, frustum.m_fence, status);
  if (*status != 0) return;
  const GPosition& e = frustum.m_eyePoint;
  Written(fprintf(stream, " eye point: %20.15le %20.15le %20.15le\n", e.m_x, e.m_y, e.m_z), status);
}

void GPrint_to_File(FILE* stream, const GRtPrism& prism, long* status) {
  *status = 0;
  if (prism.m_points == nullptr) {
    *status = 2;
    return;
  }
  if (!Written(fprintf(stream, "GRtPrism:\n"), status)) return;
  GPrint_to_File(stream, prism.m_transf, status);
  if (*status != 0 || !PrintCount(stream, prism.m_numPoints, status)) return;
  PrintPositions(stream, prism.m_numPoints, prism.m_points, status);
  if (*status != 0) return;
  Written(fprintf(stream, " height: %20.15le\n", prism.m_height), status);
}
