// The writers of the text form: a header line, one labelled line per member, full-precision numbers.
#include <stdint.h>
#include <stdio.h>

#include "io/print_format.h"
#include "quenril/io.h"
#include "quenril/matrix.h"
#include "quenril/transf.h"
#include "quenril/volume.h"

namespace {

// The caller's stream with the writer's status, which it sets to 0. Each line is formatted by the kernel's own
// conversions, in the C locale's form whatever the process's locale, and handed to the stream whole. A line counts
// as written when the stream takes every character of it and its error indicator, if it was clear when the writer
// began, is still clear. An indicator that was set before is left set, and fwrite's count decides alone: it counts a
// refused line as not written with glibc and with the Windows runtime, whose fprintf reported such a line as
// written. The first line that fails gives the status 2, and the writer writes nothing more.
class Output {
 public:
  Output(FILE* stream, long* status) : stream_(stream), status_(status), errorBefore_(ferror(stream) != 0) {
    *status = 0;
  }

  // Formats one line and writes it; whether it was written.
  template <class... Values>
  bool Print(const char* format, Values... values) {
    char line[quenril::kLongestLine];
    const int length = quenril::FormatLine(line, format, {quenril::PrintArgument(values)...});
    const bool wrote =
        length >= 0 && fwrite(line, 1, static_cast<size_t>(length), stream_) == static_cast<size_t>(length);
    if (!wrote || (!errorBefore_ && ferror(stream_) != 0)) *status_ = 2;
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
  out.Print(" hasRot: %hu\n", uint64_t{t.m_hasRotation}) && out.Print(" hasRef: %hu\n", uint64_t{t.m_hasReflection}) &&
      out.Print(" hasShe: %hu\n", uint64_t{t.m_hasShear});
}

// The point count of a fence or prism and its positions, each after its index in brackets.
bool PrintPoints(Output& out, uint32_t count, const GPosition* points) {
  if (!out.Print(" number of points: %lu\n", uint64_t{count})) return false;
  for (uint32_t i = 0; i < count; ++i) {
    const GPosition& p = points[i];
    if (!out.Print(" [%lu] %20.15le %20.15le %20.15le\n", uint64_t{i}, p.m_x, p.m_y, p.m_z)) return false;
  }
  return true;
}

// The eye point of a cone or a frustum, after the text of its bore line or fence, if that was written.
void PrintEyePoint(Output& out, const GPosition& e) {
  out.PartWritten() && out.Print(" eye point: %20.15le %20.15le %20.15le\n", e.m_x, e.m_y, e.m_z);
}

}  // namespace

void GPrint_to_File(FILE* stream, const G4x4& m, long* status) {
  Output out(stream, status);
  for (const ElementLine& line : k4x4Lines)
    if (!out.Print(line.format, m.m_matrix[line.element])) return;
  out.Print("G4x4: Rotation, Translation, extras\n") && out.Print("Rotation: 0 1 2, 4 5 6, 8 9 10\n") &&
      out.Print("Translation: 12 13 14\n") && out.Print("Extras(perspective): 3 7 11 15\n");
}

void GPrint_to_File(FILE* stream, const GBoreLine& line, long* status) {
  Output out(stream, status);
  const GPosition& p = line.m_point;
  const GUnitVector& d = line.m_direction;
  out.Print("GBoreLine:\n") && out.Print(" point: %20.15le %20.15le %20.15le\n", p.m_x, p.m_y, p.m_z) &&
      out.Print(" direction: %20.15le %20.15le %20.15le\n", d.m_x, d.m_y, d.m_z) &&
      out.Print(" front:  %20.15le\n", line.m_front) && out.Print(" back:   %20.15le\n", line.m_back) &&
      out.Print(" radius: %15.15lf\n", line.m_radius);
}

void GPrint_to_File(FILE* stream, const GBoreCone& cone, long* status) {
  Output out(stream, status);
  if (!out.Print("GBoreCone:\n")) return;
  GPrint_to_File(stream, cone.m_boreLine, status);
  PrintEyePoint(out, cone.m_eyePoint);
}

void GPrint_to_File(FILE* stream, const GBox& box, long* status) {
  Output out(stream, status);
  const GPosition& l = box.m_low;
  const GPosition& h = box.m_high;
  out.Print("GBox:\n") && out.Print(" low:  %20.15le %20.15le %20.15le\n", l.m_x, l.m_y, l.m_z) &&
      out.Print(" high: %20.15le %20.15le %20.15le\n", h.m_x, h.m_y, h.m_z);
}

void GPrint_to_File(FILE* stream, const GBox2d& box, long* status) {
  Output out(stream, status);
  const GPosition2d& l = box.m_low;
  const GPosition2d& h = box.m_high;
  out.Print("GBox2d:\n") && out.Print(" low:  %20.15le %20.15le\n", l.m_x, l.m_y) &&
      out.Print(" high: %20.15le %20.15le\n", h.m_x, h.m_y);
}

void GPrint_to_File(FILE* stream, const GMatrix2d& m, long* status) {
  Output out(stream, status);
  const double* e = m.m_matrix;
  out.Print("GMatrix2d (in rows):\n") && out.Print(" %20.15le %20.15le\n", e[0], e[1]) &&
      out.Print(" %20.15le %20.15le\n", e[2], e[3]);
}

void GPrint_to_File(FILE* stream, const GMatrix& m, long* status) {
  Output out(stream, status);
  const double* e = m.m_matrix;
  out.Print("GMatrix (in rows):\n") && out.Print(" %20.15le %20.15le %20.15le\n", e[0], e[1], e[2]) &&
      out.Print(" %20.15le %20.15le %20.15le\n", e[3], e[4], e[5]) &&
      out.Print(" %20.15le %20.15le %20.15le\n", e[6], e[7], e[8]);
}

void GPrint_to_File(FILE* stream, const GTransf& t, long* status) {
  Output out(stream, status);
  if (!out.Print("GTransf:\n")) return;
  GPrint_to_File(stream, t.m_matrix, status);
  const GVector& v = t.m_translation;
  if (out.PartWritten() && out.Print(" translation: %20.15le %20.15le %20.15le\n", v.m_x, v.m_y, v.m_z) &&
      out.Print(" scaling: %20.15le\n", t.m_scaling))
    PrintFlags(out, t);
}

void GPrint_to_File(FILE* stream, const GTransf2d& t, long* status) {
  Output out(stream, status);
  if (!out.Print("GTransf2d:\n")) return;
  GPrint_to_File(stream, t.m_matrix, status);
  const GVector2d& v = t.m_translation;
  if (out.PartWritten() && out.Print(" translation: %20.15le %20.15le\n", v.m_x, v.m_y) &&
      out.Print(" scaling: %20.15le\n", t.m_scaling))
    PrintFlags(out, t);
}

void GPrint_to_File(FILE* stream, const GPtFence& fence, long* status) {
  Output out(stream, status);
  if (fence.m_points == nullptr) {
    *status = 2;
    return;
  }
  const GUnitVector& d = fence.m_direction;
  out.Print("GPtFence:\n") && PrintPoints(out, fence.m_numPoints, fence.m_points) &&
      out.Print(" direction: %20.15le %20.15le %20.15le\n", d.m_x, d.m_y, d.m_z) &&
      out.Print(" front: %20.15le\n", fence.m_front) && out.Print(" back:  %20.15le\n", fence.m_back);
}

// The header comes first, so that a fence without points still leaves it.
void GPrint_to_File(FILE* stream, const GPtFrustum& frustum, long* status) {
  Output out(stream, status);
  if (!out.Print("GPtFrustum:\n")) return;
  GPrint_to_File(stream, frustum.m_fence, status);
  PrintEyePoint(out, frustum.m_eyePoint);
}

void GPrint_to_File(FILE* stream, const GRtPrism& prism, long* status) {
  Output out(stream, status);
  if (prism.m_points == nullptr) {
    *status = 2;
    return;
  }
  if (!out.Print("GRtPrism:\n")) return;
  GPrint_to_File(stream, prism.m_transf, status);
  out.PartWritten() && PrintPoints(out, prism.m_numPoints, prism.m_points) &&
      out.Print(" height: %20.15le\n", prism.m_height);
}
