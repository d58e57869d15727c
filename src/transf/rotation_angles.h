// The rotation test on GetRotAngles' triple that composition needs, answered mostly without computing the triple.
#ifndef QUENRIL_SRC_TRANSF_ROTATION_ANGLES_H
#define QUENRIL_SRC_TRANSF_ROTATION_ANGLES_H

#include "quenril/matrix.h"

namespace quenril {

// Whether one angle of the triple that GetRotAngles gives for this matrix has a magnitude strictly above tol:
// always the same answer as computing the triple, bit for bit.
bool HasAngleBeyond(const GMatrix& m, double tol);

}  // namespace quenril

#endif
