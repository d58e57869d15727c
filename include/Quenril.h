// Quenril, a geometry kernel: the value types of 3D and 2D geometry and the operations on them.
//
// All values are plain records owned by the caller. Failures are reported through status out-parameters (0 success,
// 2 failure; the pointer must not be null) and through the diagnostic sink Gassert_debug, after which every
// operation goes on with its documented fallback. Nothing throws, nothing stops the process, and nothing allocated
// outlives a call.
//
// Thread safety: all operations are pure functions of their arguments and of the tolerances, and may run
// concurrently, as long as no thread changes the settings meanwhile and no two calls write one caller-owned point
// array.
#ifndef QUENRIL_H
#define QUENRIL_H

// The families, in the order in which they build on each other.
// clang-format off
#include "quenril/api.h"
#include "quenril/settings.h"
#include "quenril/vector.h"
#include "quenril/matrix.h"
#include "quenril/transf.h"
#include "quenril/box.h"
#include "quenril/volume.h"
#include "quenril/io.h"
// clang-format on

#endif
