// One representative value of each type with a text form. Their numbers have at most 16 significant digits, which
// the writers' "%20.15le" carries exactly, so that each is read back bit for bit.
#ifndef QUENRIL_TESTS_IO_TEXT_VALUES_H
#define QUENRIL_TESTS_IO_TEXT_VALUES_H

#include "Quenril.h"
#include "support/canonical_values.h"

namespace text_values {

inline constexpr GBox kBox = {{0, 0, 0}, {1, 2, 3}};
inline constexpr GBox2d kBox2d = {{-1.5, 0.25}, {2, 1e30}};
inline constexpr GMatrix2d kMatrix2d = {{0.5, -2, 3, 1e-300}};
inline constexpr GTransf kTransf = {canon::kQuarterTurnZ, {1, -2, 0.5}, 2, 1, 0, 0};
inline constexpr GTransf2d kTransf2d = {{{0, 1, -1, 0}}, {3, -4}, 0.5, 1, 1, 0};
inline constexpr GBoreLine kBoreLine = {{1, -2, 3}, {0, 0.6, 0.8}, 10, -1e30, 0.5};
inline constexpr GBoreCone kBoreCone = {kBoreLine, {0, 0, -5}};

// The closed unit square at z = 0 and a closed triangle; the arrays are the values' own.
inline GPosition g_square[5] = {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}, {0, 0, 0}};
inline GPosition g_triangle[4] = {{0, 0, 0}, {4, 0, 0}, {0, 3, 0}, {0, 0, 0}};
inline const GPtFence kFence = {5, g_square, {0, 0, 1}, 2, -1};
inline const GPtFrustum kFrustum = {kFence, {0.5, 0.5, 10}};
inline const GRtPrism kPrism = {{canon::kIdentityMatrix, {0, 0, 1}, 1, 0, 0, 0}, g_triangle, 4, 2.5};

}  // namespace text_values

#endif
