// Axis-aligned boxes of 3D space and of the plane.
#ifndef QUENRIL_BOX_H
#define QUENRIL_BOX_H

#include "quenril/api.h"
#include "quenril/vector.h"

// m_low holds the smallest and m_high the largest coordinates. The canonical null box, the empty box, is
// (1e30, 1e30, 1e30)-(-1e30, -1e30, -1e30); the infinite box is the reverse.
typedef struct QUENRIL_API tagGBox {
  GPosition m_low;
  GPosition m_high;
} GBox;

typedef struct QUENRIL_API tagGBox2d {
  GPosition2d m_low;
  GPosition2d m_high;
} GBox2d;

#endif
