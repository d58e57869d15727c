// Named values shared by the suites, so that tests do not retype them.
#ifndef QUENRIL_TESTS_SUPPORT_CANONICAL_VALUES_H
#define QUENRIL_TESTS_SUPPORT_CANONICAL_VALUES_H

#include <cfloat>

#include "Quenril.h"

namespace canon {

constexpr double kEps = DBL_EPSILON;
constexpr double kPi = 3.141592653589793;

constexpr GMatrix kIdentityMatrix = {{1, 0, 0, 0, 1, 0, 0, 0, 1}};
// A matrix with nine distinct entries, so that a row product and a column product tell each other apart.
constexpr GMatrix kDistinctMatrix = {{2, 3, 5, 7, 11, 13, 17, 19, 23}};
// The quarter turn about z in the row-vector convention: the x axis maps to the y axis.
constexpr GMatrix kQuarterTurnZ = {{0, 1, 0, -1, 0, 0, 0, 0, 1}};
constexpr GMatrix kZeroMatrix = {};
// The reflection at the xy plane, I - 2 z z^T.
constexpr GMatrix kMirrorZ = {{1, 0, 0, 0, 1, 0, 0, 0, -1}};

constexpr GUnitVector kUnitX = {1, 0, 0};
constexpr GUnitVector kUnitY = {0, 1, 0};
constexpr GUnitVector kUnitZ = {0, 0, 1};

constexpr G4x4 kIdentity4x4 = {{1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1}};
constexpr G4x4 kZero4x4 = {};
// Sixteen distinct primes, so that every index of a product or a mapping shows in its result.
constexpr G4x4 kDistinct4x4 = {{2, 3, 5, 7, 11, 13, 17, 19, 23, 29, 31, 37, 41, 43, 47, 53}};
// Not a builder's result: written into an output before a call that must leave it untouched.
constexpr G4x4 kSentinel4x4 = {{-7, -7, -7, -7, -7, -7, -7, -7, -7, -7, -7, -7, -7, -7, -7, -7}};

constexpr GTransf kIdentityTransf = {kIdentityMatrix, {0, 0, 0}, 1.0, 0, 0, 0};
// Every field 0: the result of a failed conversion.
constexpr GTransf kNullTransf = {};
constexpr GTransf kQuarterTurnZTransf = {kQuarterTurnZ, {0, 0, 0}, 1.0, 1, 0, 0};
constexpr GTransf kMirrorZTransf = {kMirrorZ, {0, 0, 0}, 1.0, 0, 1, 0};

constexpr GBox kUnitBox = {{0, 0, 0}, {1, 1, 1}};
// The canonical null box, the empty box, and the infinite box.
constexpr GBox kNullBox = {{1e30, 1e30, 1e30}, {-1e30, -1e30, -1e30}};
constexpr GBox kInfiniteBox = {{-1e30, -1e30, -1e30}, {1e30, 1e30, 1e30}};
// Null by its z axis alone, so that a result equal to the canonical null box was not simply copied.
constexpr GBox kInvertedBox = {{0, 0, 2}, {1, 1, 1}};

// Along x through the origin, from -10 to 10, of radius 0.
constexpr GBoreLine kBoreLineAlongX = {{0, 0, 0}, {1, 0, 0}, 10, -10, 0};

// The unit square in the plane z = 0, closed, counter-clockwise about +z, and the same square clockwise.
constexpr unsigned kUnitSquareCount = 5;
constexpr GPosition kUnitSquare[kUnitSquareCount] = {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}, {0, 0, 0}};
constexpr GPosition kUnitSquareClockwise[kUnitSquareCount] = {{0, 0, 0}, {0, 1, 0}, {1, 1, 0}, {1, 0, 0}, {0, 0, 0}};

// The plane.
constexpr GMatrix2d kIdentityMatrix2d = {{1, 0, 0, 1}};
// Four distinct entries, so that a row product and a column product tell each other apart.
constexpr GMatrix2d kDistinctMatrix2d = {{2, 3, 5, 7}};
// The quarter turn in the row-vector convention: the x axis maps to the y axis.
constexpr GMatrix2d kQuarterTurn2d = {{0, 1, -1, 0}};
constexpr GMatrix2d kZeroMatrix2d = {};
constexpr GTransf2d kIdentityTransf2d = {kIdentityMatrix2d, {0, 0}, 1.0, 0, 0, 0};
constexpr GTransf2d kNullTransf2d = {};
constexpr GBox2d kUnitBox2d = {{0, 0}, {1, 1}};
// The canonical null 2D box, the empty box, and the infinite 2D box.
constexpr GBox2d kNullBox2d = {{1e30, 1e30}, {-1e30, -1e30}};
constexpr GBox2d kInfiniteBox2d = {{-1e30, -1e30}, {1e30, 1e30}};
// Null by its y axis alone, so that a result equal to the canonical null box was not simply copied.
constexpr GBox2d kInvertedBox2d = {{0, 2}, {1, 1}};

}  // namespace canon

#endif
