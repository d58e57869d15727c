// The writers of the text form: a header line, one labelled line per member, full-precision numbers.
#include <stdint.h>
#include <stdio.h>

#include "quenril/io.h"
#include "quenril/matrix.h"
#include "quenril/transf.h"
#include "quenril/volume.h"

namespace {

// The caller's stream with the writer's status, which it sets to 0. A line counts as written when the output call
// reports no error and the stream's error indicator, if it was clear when the writer began, is still clear: some C
// runtimes count the characters of a refused line as written and only set the indicator. (An indicator that was set
// before leaves only the call's result to go by.) The first line that fails gives the status 2, and the writer
// writes nothing more.
class Output {
 public:
  Output(FILE* stream, long* status) : stream_(stream), status_(status), errorBefore_(ferror(stream) != 0) {
    *status = 0;
  }

  FILE* stream() const { return stream_; }

  // The result of one output call: whether the line was written.
  bool Written(int result) {
    if (result < 0 || (!errorBefore_ && ferror(stream_) != 0)) *status_ = 2;
    return *status_ == 0;
  }
  // Whether the writer of a part, called on the same status, succeeded.
  bool PartWritten() const { return *status_ == 0; }

 private:
  FILE* stream_;
  long* status_;
  bool errorBefore_;
};

// One element of a G4x4 with the line it is printed on.
struct ElementLine {
  const char* format;
  int element;
};

// The rotation rows, the translation and the extras, each group after the first opened by a blank line.
constexpr ElementLine k4x4Lines[16] = {
    {"%20.15le\n", 0},    {"%20.15le\n", 1},    {"%20.15le\n", 2},   {"\n%20.15le\n", 4},
    {"%20.15le\n", 5},    {"%20.15le\n", 6},    {"\n%20.15le\n", 8}, {"%20.15le\n", 9},
    {"%20.15le\n", 10},   {"\n%20.15le\n", 12}, {"%20.15le\n", 13},  {"%20.15le\n", 14},
    {"\n %20.15le\n", 3}, {" %20.15le\n", 7},   {" %20.15le\n", 11}, {" %20.15le\n", 15},
};

// The flags of a 3D or 2D transformation, after its scaling.
template <class Transf>
void PrintFlags(Output& out, const Transf& t) {
  FILE* f = out.stream();
  out.Written(fprintf(f, " hasRot: %hu\n", static_cast<unsigned short>(t.m_hasRotation))) &&
      out.Written(fprintf(f, " hasRef: %hu\n", static_cast<unsigned short>(t.m_hasReflection))) &&
      out.Written(fprintf(f, " hasShe: %hu\n", static_cast<unsigned short>(t.m_hasShear)));
}

// The point count of a fence or prism and its positions, each after its index in brackets. Counts and indexes go
// through unsigned long, whatever the width of the field.
bool PrintPoints(Output& out, uint32_t count, const GPosition* points) {
  if (!out.Written(fprintf(out.stream(), " number of points: %lu\n", static_cast<unsigned long>(count)))) return false;
  for (uint32_t i = 0; i < count; ++i) {
    const GPosition& p = points[i];
    if (!out.Written(fprintf(out.stream(), " [%lu] %20.15le %20.15le %20.15le\n", static_cast<unsigned long>(i), p.m_x,
                             p.m_y, p.m_z)))
      return false;
  }
  return true;
}

// The eye point of a cone or a frustum, after the text of its bore line or fence, if that was written.
void PrintEyePoint(Output& out, const GPosition& e) {
  out.PartWritten() &&
      out.Written(fprintf(out.stream(), " eye point: %20.15le %20.15le %20.15le\n", e.m_x, e.m_y, e.m_z));
}

}  // namespace

void GPrint_to_File(FILE* stream, const G4x4& m, long* status) {
  Output out(stream, status);
  for (const ElementLine& line : k4x4Lines)
    if (!out.Written(fprintf(stream, line.format, m.m_matrix[line.element]))) return;
  out.Written(fprintf(stream, "G4x4: Rotation, Translation, extras\n")) &&
      out.Written(fprintf(stream, "Rotation: 0 1 2, 4 5 6, 8 9 10\n")) &&
      out.Written(fprintf(stream, "Translation: 12 13 14\n")) &&
      out.Written(fprintf(stream, "Extras(perspective): 3 7 11 15\n"));
}

void GPrint_to_File(FILE* stream, const GBoreLine& line, long* status) {
  Output out(stream, status);
  const GPosition& p = line.m_point;
  const GUnitVector& d = line.m_direction;
  out.Written(fprintf(stream, "GBoreLine:\n")) &&
      out.Written(fprintf(stream, " point: %20.15le %20.15le %20.15le\n", p.m_x, p.m_y, p.m_z)) &&
      out.Written(fprintf(stream, " direction: %20.15le %20.15le %20.15le\n", d.m_x, d.m_y, d.m_z)) &&
      out.Written(fprintf(stream, " front:  %20.15le\n", line.m_front)) &&
      out.Written(fprintf(stream, " back:   %20.15le\n", line.m_back)) &&
      out.Written(fprintf(stream, " radius: %15.15lf\n", line.m_radius));
}

void GPrint_to_File(FILE* stream, const GBoreCone& cone, long* status) {
  Output out(stream, status);
  if (!out.Written(fprintf(stream, "GBoreCone:\n"))) return;
  GPrint_to_File(stream, cone.m_boreLine, status);
  PrintEyePoint(out, cone.m_eyePoint);
}

void GPrint_to_File(FILE* stream, const GBox& box, long* status) {
  Output out(stream, status);
  const GPosition& l = box.m_low;
  const GPosition& h = box.m_high;
  out.Written(fprintf(stream, "GBox:\n")) &&
      out.Written(fprintf(stream, " low:  %20.15le %20.15le %20.15le\n", l.m_x, l.m_y, l.m_z)) &&
      out.Written(fprintf(stream, " high: %20.15le %20.15le %20.15le\n", h.m_x, h.m_y, h.m_z));
}

void GPrint_to_File(FILE* stream, const GBox2d& box, long* status) {
  Output out(stream, status);
  const GPosition2d& l = box.m_low;
  const GPosition2d& h = box.m_high;
  out.Written(fprintf(stream, "GBox2d:\n")) &&
      out.Written(fprintf(stream, " low:  %20.15le %20.15le\n", l.m_x, l.m_y)) &&
      out.Written(fprintf(stream, " high: %20.15le %20.15le\n", h.m_x, h.m_y));
}

void GPrint_to_File(FILE* stream, const GMatrix2d& m, long* status) {
  Output out(stream, status);
  const double* e = m.m_matrix;
  out.Written(fprintf(stream, "GMatrix2d (in rows):\n")) &&
      out.Written(fprintf(stream, " %20.15le %20.15le\n", e[0], e[1])) &&
      out.Written(fprintf(stream, " %20.15le %20.15le\n", e[2], e[3]));
}

void GPrint_to_File(FILE* stream, const GMatrix& m, long* status) {
  Output out(stream, status);
  const double* e = m.m_matrix;
  out.Written(fprintf(stream, "GMatrix (in rows):\n")) &&
      out.Written(fprintf(stream, " %20.15le %20.15le %20.15le\n", e[0], e[1], e[2])) &&
      out.Written(fprintf(stream, " %20.15le %20.15le %20.15le\n", e[3], e[4], e[5])) &&
      out.Written(fprintf(stream, " %20.15le %20.15le %20.15le\n", e[6], e[7], e[8]));
}

void GPrint_to_File(FILE* stream, const GTransf& t, long* status) {
  Output out(stream, status);
  if (!out.Written(fprintf(stream, "GTransf:\n"))) return;
  GPrint_to_File(stream, t.m_matrix, status);
  const GVector& v = t.m_translation;
  if (out.PartWritten() &&
      out.Written(fprintf(stream, " translation: %20.15le %20.15le %20.15le\n", v.m_x, v.m_y, v.m_z)) &&
      out.Written(fprintf(stream, " scaling: %20.15le\n", t.m_scaling)))
    PrintFlags(out, t);
}

void GPrint_to_File(FILE* stream, const GTransf2d& t, long* status) {
  Output out(stream, status);
  if (!out.Written(fprintf(stream, "GTransf2d:\n"))) return;
  GPrint_to_File(stream, t.m_matrix, status);
  const GVector2d& v = t.m_translation;
  if (out.PartWritten() && out.Written(fprintf(stream, " translation: %20.15le %20.15le\n", v.m_x, v.m_y)) &&
      out.Written(fprintf(stream, " scaling: %20.15le\n", t.m_scaling)))
    PrintFlags(out, t);
}

void GPrint_to_File(FILE* stream, const GPtFence& fence, long* status) {
  Output out(stream, status);
  if (fence.m_points == nullptr) {
    *status = 2;
    return;
  }
  const GUnitVector& d = fence.m_direction;
  out.Written(fprintf(stream, "GPtFence:\n")) && PrintPoints(out, fence.m_numPoints, fence.m_points) &&
      out.Written(fprintf(stream, " direction: %20.15le %20.15le %20.15le\n", d.m_x, d.m_y, d.m_z)) &&
      out.Written(fprintf(stream, " front: %20.15le\n", fence.m_front)) &&
      out.Written(fprintf(stream, " back:  %20.15le\n", fence.m_back));
}

// The header comes first, so that a fence without points still leaves it.
void GPrint_to_File(FILE* stream, const GPtFrustum& frustum, long* status) {
  Output out(stream, status);
  if (!out.Written(fprintf(stream, "GPtFrustum:\n"))) return;
  GPrint_to_File(stream, frustum.m_fence, status);
  PrintEyePoint(out, frustum.m_eyePoint);
}

void GPrint_to_File(FILE* stream, const GRtPrism& prism, long* status) {
  Output out(stream, status);
  if (prism.m_points == nullptr) {
    *status = 2;
    return;
  }
  if (!out.Written(fprintf(stream, "GRtPrism:\n"))) return;
  GPrint_to_File(stream, prism.m_transf, status);
  out.PartWritten() && PrintPoints(out, prism.m_numPoints, prism.m_points) &&
      out.Written(fprintf(stream, " height: %20.15le\n", prism.m_height));
}
