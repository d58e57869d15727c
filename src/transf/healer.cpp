// GTransfHealer: brings a drifted matrix back to orthonormal.
#include "quenril/transf.h"

void GTransfHealer(const GTransf& in, GTransf& out, int* healed, long* status) {
  *status = 0;
  *healed = 0;
  const GTransf original = in;  // in and out may be the same record
  out = original;
  MakeOrthogonalIt(original.m_matrix, out.m_matrix, status);
  if (*status == 0) {
    *healed = 1;
  } else {
    out = original;
    *status = 0;
  }
}
