// The kernel's own reading of the tolerances: the same variables that the exported getters return, read inline, so
// that a hot path pays a load and not a call through the symbol table. Read at the moment they are needed, never
// cached across calls.
#ifndef QUENRIL_SRC_SETTINGS_TOLERANCES_H
#define QUENRIL_SRC_SETTINGS_TOLERANCES_H

namespace quenril {

// Written only by the setters in tolerances.cpp.
extern double g_distanceTolerance;
extern double g_relativeTolerance;

inline double DistanceTolerance() { return g_distanceTolerance; }
inline double RelativeTolerance() { return g_relativeTolerance; }

}  // namespace quenril

#endif
