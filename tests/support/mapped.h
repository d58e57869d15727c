// The in-place mappings as expressions: Mapped(p, t) is p after p *= t, for the kernel types that map only in place
// (a position by a transformation, a vector by a matrix).
#ifndef QUENRIL_TESTS_SUPPORT_MAPPED_H
#define QUENRIL_TESTS_SUPPORT_MAPPED_H

template <class Value, class Map>
Value Mapped(Value v, const Map& m) {
  return v *= m;
}

#endif
