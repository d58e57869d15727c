// The probe's functions. Each result depends on every argument, with a weight of its own, so that an argument that
// arrives in the wrong slot, or not at all, changes what the two callers print.
#include "probe.h"

namespace {

// Weights 1, 2 and 4 tell the components apart: (1, 2, 3) gives 1 + 4 + 12 = 17, but (3, 2, 1)
// gives 11.
double Weigh(const Probe3d& v) { return v.m_x + 2 * v.m_y + 4 * v.m_z; }

}  // namespace

Probe2d tagProbe3d::Drop() const { return Probe2d{m_x + m_z, m_y - m_z}; }
double tagProbe3d::Dot(tagProbe3d other) const {
  const double dot = m_x * other.m_x + m_y * other.m_y + m_z * other.m_z;
  other.m_x = -1;  // the callee's copy, not the caller's object
  return dot;
}
// Every index from 2 up selects m_z, so none is refused; the reference points into the object, and
// writing through it changes the record.
double& tagProbe3d::operator[](unsigned int i) { return i == 0 ? m_x : i == 1 ? m_y : m_z; }
tagProbe3d& tagProbe3d::operator+=(const tagProbe3d& other) {
  m_x += other.m_x;
  m_y += other.m_y;
  m_z += other.m_z;
  return *this;
}
tagProbe3d tagProbe3d::Make(double x, double y, double z) { return tagProbe3d{x, 2 * y, 3 * z}; }

Probe3d tagProbe2d::Lift(double z) const { return Probe3d{m_x, m_y, z - m_x}; }

tagProbeFrame tagProbeFrame::Scaled(Probe3d by, double s) const {
  tagProbeFrame result = *this;
  // The factor grows with the index, so that an element copied to the wrong place shows: with s =
  // 2 the nine factors run from 2 to 10.
  for (int i = 0; i < 9; ++i) result.m_matrix[i] *= s + i;
  result.m_translation = Probe3d{m_translation.m_x + by.m_x, m_translation.m_y + by.m_y, m_translation.m_z + by.m_z};
  result.m_scaling = m_scaling * s;
  result.m_flags[1] = static_cast<unsigned char>(m_flags[1] + 1);
  return result;
}

// The fence holds only a pointer, so the points move in the caller's array. by must not refer to
// one of them: it would double when its turn came and shift the later points too far.
void tagProbeFence::Shift(const Probe3d& by) {
  for (uint32_t i = 0; i < m_numPoints; ++i) m_points[i] += by;
}

// The casts drop the fraction towards zero: 2.5 gives 2 and -7 (from -7.5). Both value and -3 *
// value must fit in an int32_t.
ProbePair ProbeSplit(double value) { return ProbePair{static_cast<int32_t>(value), static_cast<int32_t>(-3 * value)}; }
Probe2d ProbeHalf(const Probe2d& v, double by) { return Probe2d{v.m_x / by, v.m_y / (2 * by)}; }
ProbeFrame ProbeCompose(const ProbeFrame& a, Probe2d shift, const ProbeFrame& b) {
  ProbeFrame result = a;
  // b is read backwards (element 0 of a meets element 8 of b), so that exchanging the two frames
  // changes the result.
  for (int i = 0; i < 9; ++i) result.m_matrix[i] = a.m_matrix[i] * b.m_matrix[8 - i] + shift.m_x;
  result.m_translation.m_z += shift.m_y;
  result.m_scaling = a.m_scaling * b.m_scaling;
  result.m_flags[0] = b.m_flags[2];
  return result;
}

double ProbeLength(Probe3d v) { return Weigh(v); }
Probe3d ProbeCross(Probe3d a, Probe3d b) {
  return Probe3d{a.m_y * b.m_z - a.m_z * b.m_y, a.m_z * b.m_x - a.m_x * b.m_z, a.m_x * b.m_y - a.m_y * b.m_x};
}
void ProbeBuildFence(unsigned long count, const Probe3d* points, Probe3d direction, double front, double back,
                     ProbeFence& fence, long* status) {
  *status = 0;
  fence.m_numPoints = static_cast<uint32_t>(count);
  // m_points must already point to room for count points, as nothing is allocated here. Only z is
  // raised, by the weight of the direction: (0, 0, 1) adds 4.
  for (unsigned long i = 0; i < count; ++i) {
    fence.m_points[i] = points[i];
    fence.m_points[i].m_z += Weigh(direction);
  }
  fence.m_direction = direction;
  fence.m_front = front;
  fence.m_back = 2 * back;
  direction.m_y = 0;  // the callee's copy
}
void ProbeBuildPrism(const Probe3d* points, unsigned long count, Probe3d normal, double height, double depth,
                     ProbePrism& prism, long* status) {
  *status = count > 3 ? 2 : 0;
  prism.m_numPoints = static_cast<uint32_t>(count);
  // All count points are written even when the status is 2, so the caller needs room for them;
  // each z is replaced by depth.
  for (unsigned long i = 0; i < count; ++i) prism.m_points[i] = Probe3d{points[i].m_x, points[i].m_y, depth};
  prism.m_frame.m_translation = normal;
  prism.m_height = height - depth;
}

float ProbeScalars(bool b, char c, signed char sc, short s, unsigned short us, long long ll, float f,
                   unsigned long long ull) {
  // The unsigned long long term makes the whole integer sum unsigned, so a negative total wraps
  // modulo 2^64 before it becomes a float; 19 * f is added afterwards.
  return static_cast<float>((b ? 1 : 0) + 3 * c + 5 * sc + 7 * s + 11 * us + 13 * ll + 17 * ull) + 19 * f;
}
short ProbeNarrow(unsigned char uc, bool b, unsigned short us) {
  return static_cast<short>(-(uc * 100 + (b ? 10 : 20) + us));
}

void ProbeHits(const Probe3d& point, const ProbeBox* boxes, unsigned long count, unsigned char* hits) {
  for (unsigned long i = 0; i < count; ++i) {
    const ProbeBox& box = boxes[i];
    // A hit stores the index plus one, a miss 0x80 plus the weight of the low corner: box 2 gives
    // 3 when hit, and 0x83 when missed with a low weight of 3. Both arms are doubles, so the value
    // must fit a byte before the cast.
    hits[i] = static_cast<unsigned char>(Weigh(point) < Weigh(box.m_high) ? 1 + i : 0x80 + Weigh(box.m_low));
  }
}
void ProbeRound(double value, int decimals, char* text, uint64_t size) {
  snprintf(text, size, "%.*f", decimals, value);
}
void ProbeWrite(FILE* stream, const Probe3d& v) {
  fprintf(stream, "Probe3d: %.17g %.17g %.17g\n", v.m_x, v.m_y, v.m_z);
}
// Components read before a failure stay stored: "1 2 x" sets m_x and m_y, leaves m_z and reports
// 2. A line from ProbeWrite fails at once, on its label.
void ProbeRead(FILE* stream, Probe3d& v, long* status) {
  *status = fscanf(stream, "%lf %lf %lf", &v.m_x, &v.m_y, &v.m_z) == 3 ? 0 : 2;
}

void ProbeNotify(ProbeReceiver receiver, void* context, double value) {
  receiver("probe", 2 * value, context);
  receiver("again", -value, context);
}
