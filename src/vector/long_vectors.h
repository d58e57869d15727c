// Vectors too long for their squared length: finite components beyond about 1e154 overflow x^2 + y^2 (+ z^2) to
// infinity, whose reciprocal square root 0 would make the null unit vector of a long vector without a word. The
// normalisations of both dimensions scale such a vector first.
#ifndef QUENRIL_SRC_VECTOR_LONG_VECTORS_H
#define QUENRIL_SRC_VECTOR_LONG_VECTORS_H

#include <cmath>

namespace quenril {

// When q, the squared length of the components c, overflowed although every component is finite: scales c by 2^-e,
// the power of two that brings its largest component near 1 (exactly, but for components too small to matter beside
// it), sets exponent to e, scaledLength to the length of the scaled vector and length to that scaled back (infinite
// beyond DBL_MAX), and returns true. Otherwise returns false and changes nothing.
template <int N>
inline bool ScaleLongVector(double q, double (&c)[N], double& length, double& scaledLength, int& exponent) {
  if (!std::isinf(q)) return false;
  double largest = 0;
  for (double x : c) {
    if (!std::isfinite(x)) return false;
    largest = std::fmax(largest, std::fabs(x));
  }
  exponent = std::ilogb(largest);
  double scaledSquare = 0;
  for (double& x : c) {
    x = std::scalbn(x, -exponent);
    scaledSquare = scaledSquare + x * x;
  }
  scaledLength = std::sqrt(scaledSquare);
  length = std::scalbn(scaledLength, exponent);
  return true;
}

}  // namespace quenril

#endif
