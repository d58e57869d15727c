// Bore lines for the tests of their mappings and their clipping: a line with the same point and direction and other
// limits and radius.
#ifndef QUENRIL_TESTS_VOLUME_BORE_LINE_VALUES_H
#define QUENRIL_TESTS_VOLUME_BORE_LINE_VALUES_H

#include "Quenril.h"

namespace bore_line_values {

inline GBoreLine WithLengths(const GBoreLine& line, double front, double back, double radius) {
  return {line.m_point, line.m_direction, front, back, radius};
}

}  // namespace bore_line_values

#endif
