/// \file
/// The one header callers include: it includes the family headers in the order in which they build on each other.
///
/// \mainpage Quenril
/// Quenril, a geometry kernel: the value types of 3D and 2D geometry and the operations on them, and the selection
/// volumes with which an application picks and clips in a scene. Callers include Quenril.h and link the library
/// (Quenril::Quenril with CMake, `pkg-config --cflags --libs quenril` otherwise).
///
/// All values are plain records owned by the caller. Failures are reported through status out-parameters (0 success,
/// 2 failure; the pointer must not be null) and through the diagnostic sink Gassert_debug, after which every
/// operation goes on with its documented fallback. Nothing throws, nothing stops the process, and nothing allocated
/// outlives a call.
///
/// Comparisons are made against the process-wide tolerances of settings.h, read at the moment they are needed: the
/// distance tolerance (an absolute length, default 1e-06) and the relative tolerance (dimensionless, default 1e-10).
/// Each declaration says which tolerance it uses and whether the boundary counts.
///
/// Thread safety: all operations are pure functions of their arguments and of the tolerances, and may run
/// concurrently, as long as no thread changes the settings meanwhile and no two calls write one caller-owned point
/// array.
///
/// The families: settings.h (tolerances, validation settings, rounding, the diagnostic sink, the registry switches),
/// vector.h (positions, vectors, unit vectors), matrix.h (3x3 and 2x2 matrices), transf.h (transformations and 4x4
/// homogeneous matrices), box.h (axis-aligned boxes), volume.h (the selection volumes), scene.h (the box tree:
/// selection queries over many boxes), io.h (the text form) and assert.h (the validity
/// assertions of every type).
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
#include "quenril/scene.h"
#include "quenril/io.h"
#include "quenril/assert.h"
// clang-format on

#endif
