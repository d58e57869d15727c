// The probe: a test DLL with a declaration of every shape of call that msvc/generate accepts, so that each is
// measured under Wine whether or not the public header has one yet. msvc/test builds it with MinGW-w64, exports it
// under the MSVC names that the generator gives it, and calls every declaration from an MSVC-ABI program and from a
// GNU one, which must print the same.
//
// The records copy the value types' shapes: 16 and 24 bytes of doubles, a fence and a prism holding a pointer to
// caller-owned points, a 112-byte frame with padding after its flags, and an 8-byte record.
#ifndef QUENRIL_MSVC_PROBE_H
#define QUENRIL_MSVC_PROBE_H

#include <stdint.h>
#include <stdio.h>

#if defined(PROBE_BUILDING)
#  define PROBE_API __declspec(dllexport)
#else
#  define PROBE_API __declspec(dllimport)
#endif

typedef struct tagProbe2d Probe2d;

typedef struct PROBE_API tagProbe3d {
  double m_x;
  double m_y;
  double m_z;

  // A record of more than 8 bytes returned by a member: MSVC passes this first, GCC the result pointer (a thunk).
  Probe2d Drop() const;
  // A record of more than 8 bytes by value after this.
  double Dot(tagProbe3d other) const;
  double& operator[](unsigned int i);
  tagProbe3d& operator+=(const tagProbe3d& other);
  // A static member returns like a free function.
  static tagProbe3d Make(double x, double y, double z);
} Probe3d;

typedef struct PROBE_API tagProbe2d {
  double m_x;
  double m_y;

  // The thunk's shape with a later argument, which keeps its slot.
  Probe3d Lift(double z) const;
} Probe2d;

typedef struct tagProbePair {
  int32_t m_low;
  int32_t m_high;
} ProbePair;

typedef struct tagProbeBox {
  Probe3d m_low;
  Probe3d m_high;
} ProbeBox;

typedef struct PROBE_API tagProbeFrame {
  double m_matrix[9];
  Probe3d m_translation;
  double m_scaling;
  unsigned char m_flags[3];

  // The thunk with a record by value after this, the result pointer and the copy's address in r8.
  tagProbeFrame Scaled(Probe3d by, double s) const;
} ProbeFrame;

typedef struct PROBE_API tagProbeFence {
  uint32_t m_numPoints;
  Probe3d* m_points;
  Probe3d m_direction;
  double m_front;
  double m_back;

  // Moves the caller's points.
  void Shift(const Probe3d& by);
} ProbeFence;

typedef struct tagProbePrism {
  ProbeFrame m_frame;
  Probe3d* m_points;
  uint32_t m_numPoints;
  double m_height;
} ProbePrism;

// Records returned by free functions: 8 bytes in rax, 16 and 112 bytes through a hidden pointer.
PROBE_API ProbePair ProbeSplit(double value);
PROBE_API Probe2d ProbeHalf(const Probe2d& v, double by);
PROBE_API ProbeFrame ProbeCompose(const ProbeFrame& a, Probe2d shift, const ProbeFrame& b);

// Records of 24 bytes by value: alone, after a hidden result pointer, and in the third slot of a builder.
PROBE_API double ProbeLength(Probe3d v);
PROBE_API Probe3d ProbeCross(Probe3d a, Probe3d b);
PROBE_API void ProbeBuildFence(unsigned long count, const Probe3d* points, Probe3d direction, double front, double back,
                               ProbeFence& fence, long* status);
PROBE_API void ProbeBuildPrism(const Probe3d* points, unsigned long count, Probe3d normal, double height, double depth,
                               ProbePrism& prism, long* status);

// Scalars of every measured kind, past the four register slots, and narrow results.
PROBE_API float ProbeScalars(bool b, char c, signed char sc, short s, unsigned short us, long long ll, float f,
                             unsigned long long ull);
PROBE_API short ProbeNarrow(unsigned char uc, bool b, unsigned short us);

// A box list with a result byte each, a text buffer, and streams of the DLL's C runtime written and read.
PROBE_API void ProbeHits(const Probe3d& point, const ProbeBox* boxes, unsigned long count, unsigned char* hits);
PROBE_API void ProbeRound(double value, int decimals, char* text, uint64_t size);
PROBE_API void ProbeWrite(FILE* stream, const Probe3d& v);
PROBE_API void ProbeRead(FILE* stream, Probe3d& v, long* status);

// A pointer to a caller's function, which the DLL calls back with a text, a double and the caller's context.
typedef void (*ProbeReceiver)(const char* text, double value, void* context);
PROBE_API void ProbeNotify(ProbeReceiver receiver, void* context, double value);

#endif
