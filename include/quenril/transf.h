// Transformations of 3D space and of the plane, and general 4x4 homogeneous matrices.
#ifndef QUENRIL_TRANSF_H
#define QUENRIL_TRANSF_H

#include "quenril/api.h"
#include "quenril/matrix.h"
#include "quenril/vector.h"

// A position p maps to m_scaling * (p x m_matrix) + m_translation. The flags (0 or 1) summarise what the matrix
// does; they are written by the builders, by composition and by the conversions only.
typedef struct QUENRIL_API tagGTransf {
  GMatrix m_matrix;
  GVector m_translation;
  double m_scaling;
  unsigned char m_hasRotation;
  unsigned char m_hasReflection;
  unsigned char m_hasShear;
} GTransf;

// m_matrix[0..15]: the linear part in 0-2, 4-6, 8-10, the translation in 12-14, the projective terms in 3, 7, 11
// and the homogeneous weight in 15.
typedef struct QUENRIL_API tagG4x4 {
  double m_matrix[16];
} G4x4;

// The plane's counterpart of GTransf.
typedef struct QUENRIL_API tagGTransf2d {
  GMatrix2d m_matrix;
  GVector2d m_translation;
  double m_scaling;
  unsigned char m_hasRotation;
  unsigned char m_hasReflection;
  unsigned char m_hasShear;
} GTransf2d;

#endif
