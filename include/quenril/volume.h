// Selection volumes: bore lines and cones, clip volumes, point fences and frustums, right prisms.
#ifndef QUENRIL_VOLUME_H
#define QUENRIL_VOLUME_H

#include <stdint.h>

#include "quenril/api.h"
#include "quenril/transf.h"
#include "quenril/vector.h"

// The capped cylinder of radius m_radius around the positions m_point + t * m_direction, m_back <= t <= m_front.
// m_front = 1e30 and m_back = -1e30 mark open ends.
typedef struct QUENRIL_API tagGBoreLine {
  GPosition m_point;
  GUnitVector m_direction;
  double m_front;
  double m_back;
  double m_radius;
} GBoreLine;

typedef struct QUENRIL_API tagGBoreCone {
  GBoreLine m_boreLine;
  GPosition m_eyePoint;
} GBoreCone;

// Up to six planes a*x + b*y + c*z + d, in m_planes[0 .. m_numPlanes - 1].
typedef struct QUENRIL_API tagGClipVolume {
  double m_planes[6][4];
  unsigned char m_numPlanes;
} GClipVolume;

// m_points is a caller-owned array of m_numPoints positions; the kernel writes into it but never allocates or frees
// it, and copying a fence copies the pointer only.
typedef struct QUENRIL_API tagGPtFence {
  uint32_t m_numPoints;
  GPosition* m_points;
  GUnitVector m_direction;
  double m_front;
  double m_back;
} GPtFence;

typedef struct QUENRIL_API tagGPtFrustum {
  GPtFence m_fence;
  GPosition m_eyePoint;
} GPtFrustum;

// m_points is caller-owned, as for GPtFence.
typedef struct QUENRIL_API tagGRtPrism {
  GTransf m_transf;
  GPosition* m_points;
  uint32_t m_numPoints;
  double m_height;
} GRtPrism;

#endif
