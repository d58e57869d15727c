// 3x3 and 2x2 matrices, stored row by row. Row i is the image of the i-th coordinate axis.
#ifndef QUENRIL_MATRIX_H
#define QUENRIL_MATRIX_H

#include "quenril/api.h"
#include "quenril/vector.h"

// Element (i, j) is m_matrix[3 * i + j]. Any nine numbers are allowed.
typedef struct QUENRIL_API tagGMatrix {
  double m_matrix[9];
} GMatrix;

// Element (i, j) is m_matrix[2 * i + j].
typedef struct QUENRIL_API tagGMatrix2d {
  double m_matrix[4];
} GMatrix2d;

#endif
