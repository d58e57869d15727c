// The geometry target's operations. Each decodes its arguments from the input, calls one family's operations on them
// and checks what holds for any input.
#ifndef QUENRIL_FUZZ_GEOMETRY_OPERATIONS_H
#define QUENRIL_FUZZ_GEOMETRY_OPERATIONS_H

#include "fuzz_input.h"

namespace fuzz {

using Operation = void (*)(FuzzInput&);

// Positions, vectors, unit vectors, matrices, transformations and 4x4 matrices.
void VectorOperations(FuzzInput& in);
void MatrixOperations(FuzzInput& in);
void TransfOperations(FuzzInput& in);
void HomogeneousOperations(FuzzInput& in);
// Boxes.
void BoxSetOperations(FuzzInput& in);
void BoxMappings(FuzzInput& in);
void BoxQueries(FuzzInput& in);
// Selection volumes.
void BoreLineOperations(FuzzInput& in);
void BoreConeOperations(FuzzInput& in);
void FenceOperations(FuzzInput& in);
void FrustumOperations(FuzzInput& in);
void ClipVolumeOperations(FuzzInput& in);
void PrismOperations(FuzzInput& in);
// The plane's family.
void PlaneOperations(FuzzInput& in);

}  // namespace fuzz

#endif
