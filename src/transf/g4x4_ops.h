// Internal helpers of the 4x4 homogeneous matrix, shared with the selection volumes that test its linear part.
#ifndef QUENRIL_SRC_TRANSF_G4X4_OPS_H
#define QUENRIL_SRC_TRANSF_G4X4_OPS_H

namespace quenril {

// The determinant of the linear block (m0, m1, m2; m4, m5, m6; m8, m9, m10), in a fixed order of operations.
inline double LinearDeterminant(const double* m) {
  return (m[0] * m[5] * m[10] + m[4] * m[9] * m[2] + m[1] * m[6] * m[8]) - m[2] * m[5] * m[8] - m[0] * m[6] * m[9] -
         m[1] * m[4] * m[10];
}

}  // namespace quenril

#endif
