// The kernel's fixed numbers, each named for what it means.
#ifndef QUENRIL_SRC_SETTINGS_CONSTANTS_H
#define QUENRIL_SRC_SETTINGS_CONSTANTS_H

#include <cfloat>

namespace quenril {

// Initial values of the tolerances.
constexpr double kDefaultDistanceTolerance = 1e-06;
constexpr double kDefaultRelativeTolerance = 1e-10;
constexpr double kDefaultFitTolerance = 0.001;

// A divisor, scale factor or homogeneous weight of smaller magnitude counts as zero.
constexpr double kZeroDivisor = DBL_EPSILON;
// Used in place of the reciprocal of a divisor that counts as zero.
constexpr double kHugeReciprocal = 1e30;
// The coordinate of the null position, the bounds of the null and the infinite box, the open bore-line ends.
constexpr double kNullCoordinate = 1e30;

// The normalisation window: a squared length inside [low, high] (bounds included) is already a unit length.
constexpr double kUnitWindowLow = 1.0 - 50.0 * DBL_EPSILON;
constexpr double kUnitWindowHigh = 1.0 + 50.0 * DBL_EPSILON;
static_assert(kUnitWindowLow == 0.9999999999999889 && kUnitWindowHigh == 1.000000000000011, "unit window");
// A vector of at most this length normalises to the null unit vector; GVector::IsNull() uses it and its square.
constexpr double kNullLength = 50.0 * DBL_EPSILON;
constexpr double kNullLengthSquared = 1.232595164407831e-28;
static_assert(kNullLength == 1.1102230246251565e-14, "null length");

// IMRoundValue: the factor for 2 decimals is the literal 100.0 rather than pow(10.0, 2).
constexpr int kTwoDecimals = 2;
constexpr double kTwoDecimalsFactor = 100.0;
// The most digits after the point that IMRoundValue writes into a text.
constexpr int kMaxTextDecimals = 99;

// A non-zero number whose frexp exponent is below this (magnitude below 2^-665) is invalid.
constexpr int kLowestValidExponent = -664;

// Orthogonalisation: a matrix whose Gram matrix m^T m is the identity within this bound, element by element, is
// already orthogonal; an iteration has settled when no element changes by more than it.
constexpr double kOrthogonalitySettled = 1e-14;
constexpr int kMaxOrthogonalisationSteps = 6;

// 4x4 inversion: a matrix whose largest remaining pivot is smaller than this in magnitude (strict) is singular.
constexpr double kSingularPivot = 1e-20;
// Decomposing a 4x4 matrix into a transformation: the scale factors of the three axes may differ by this many
// relative tolerances, and a determinant whose magnitude is off 1 by less than this (strict) is worth the iterated
// repair.
constexpr double kScaleSpreadFactor = 10.0;
constexpr double kRepairableDeterminantDeviation = 1e-8;

// GetRotAngles: |sin(angle about Y)| within this of 1 is the gimbal-lock case.
constexpr double kGimbalLockBand = 1e-12;
constexpr double kHalfPi = 1.5707963267948966;
// The tolerances for which composition can tell its rotation flag mostly without arc tangents.
constexpr double kFastAngleTestLowestTolerance = DBL_MIN;
constexpr double kFastAngleTestHighestTolerance = 0.5;

// Box containment widens every axis by the distance tolerance / sqrt(3), so that the widened corner lies the distance
// tolerance from the box's corner, along the diagonal.
constexpr double kSqrt3 = 1.7320508075688772;
// A box scaled by a factor closer to 1 than this (strict) is left as it is, bit for bit.
constexpr double kUnitScaleBand = DBL_EPSILON;
constexpr int kBoxCornerCount = 8;
// Clipping a box by a plane collects each corner and at most its three edge points.
constexpr int kMaxBoxClipPoints = 32;
static_assert(kMaxBoxClipPoints == kBoxCornerCount * 4, "clip points");
// A box or bore-line end whose signed distance from a clipping plane is within this part of the distance tolerance
// lies on the plane.
constexpr double kOnPlaneToleranceFactor = 0.5;

// Scratch of the point fence's box test: the plane points and normals of up to this many planes (fences of up to 6
// positions) stay in the call's frame.
constexpr unsigned kFenceLocalPlanes = 7;
// Scratch of the fence, frustum and prism ranges: the two points per polygon position of polygons of up to 100
// positions stay in the call's frame.
constexpr unsigned kRangeLocalPositions = 200;

// Registry debug switches: the data buffer every value is queried into, the value types the .reg text store tells
// apart, the largest store file it reads or writes, and the longest value name the named switch's cache remembers.
constexpr unsigned kRegistryDataBytes = 4;
constexpr unsigned kRegTypeString = 1;  // REG_SZ
constexpr unsigned kRegTypeBinary = 3;  // REG_BINARY
constexpr unsigned kRegTypeDword = 4;   // REG_DWORD
constexpr unsigned long kMaxRegistryFileBytes = 1ul << 20;
constexpr unsigned kCachedValueNameBytes = 256;
// The registry store's writer: how many symbolic links it follows on the store's path, and how long it waits for
// another writer's lock on the store's folder.
constexpr int kMaxStoreLinks = 40;
constexpr unsigned kStoreLockWaitMilliseconds = 5000;

// The plane.
//
// The normalisation with a caller's null length and a status keeps a narrower window: a squared length inside
// [1 - DBL_EPSILON, 1 + DBL_EPSILON] (bounds included) is already a unit length.
constexpr double kNarrowUnitWindowLow = 1.0 - DBL_EPSILON;
constexpr double kNarrowUnitWindowHigh = 1.0 + DBL_EPSILON;
static_assert(kNarrowUnitWindowLow == 0.9999999999999998 && kNarrowUnitWindowHigh == 1.0000000000000002,
              "narrow unit window");
// Angles: the signed angle lies in (-pi, pi], the rotation angle of a 2D transformation in [0, 2 pi).
constexpr double kPi = 3.141592653589793;
constexpr double kTwoPi = 6.283185307179586;
static_assert(kHalfPi * 2 == kPi && kPi * 2 == kTwoPi, "pi");
// The largest double below kTwoPi, one unit in its last place (2^-50) less.
constexpr double kLargestAngleBelowTwoPi = 6.283185307179585;
static_assert(kLargestAngleBelowTwoPi < kTwoPi && kTwoPi - kLargestAngleBelowTwoPi == 0x1p-50, "below 2 pi");
// 2D box containment widens both axes by the distance tolerance / sqrt(2), so that the widened corner lies the
// distance tolerance from the box's corner, along the diagonal.
constexpr double kSqrt2 = 1.4142135623730951;
constexpr int kBox2dCornerCount = 4;

// A clip volume has at most six planes; its corners are where three of them meet, at most 20 triples.
constexpr unsigned kMaxClipPlanes = 6;
constexpr unsigned kMaxPlaneTriples = 20;
static_assert(kMaxPlaneTriples == kMaxClipPlanes * (kMaxClipPlanes - 1) * (kMaxClipPlanes - 2) / 6, "plane triples");
// Three planes meet in a single point when the triple product of their normals exceeds this part of the distance
// tolerance, times the length of the first two normals' cross product.
constexpr double kPlaneTripleToleranceFactor = 0.5;

// The most positions a text reader writes into a caller's point array; a larger count is refused.
constexpr unsigned long kMostTextPoints = 100;

// The batch hit test of a bore line decides most boxes by a filter without divisions, whose error bound holds while
// the numbers stay within these magnitudes (the proof is with the filter): the line's point and widening up to 2^400,
// a sloped direction component from 2^-600 to 2, limits up to 2^1000; a box's widened width from 2^-400 on every
// axis, the filter's margin below 4 (which keeps the distances it bounds below 2^52 times the components), and on a
// parallel slab the widened bounds' distances from the point below 2^400.
constexpr double kBatchMaxLineValue = 0x1p400;
constexpr double kBatchMinSlopedComponent = 0x1p-600;
constexpr double kBatchMaxSlopedComponent = 2;
constexpr double kBatchMaxLimit = 0x1p1000;
constexpr double kBatchMinWidth = 0x1p-400;
constexpr double kBatchMaxMargin = 4;
constexpr double kBatchMaxSpan = 0x1p400;
// The filter's margin per unit of parameter: 16 units in the last place (2^-49), more than twice what the rounding
// of the filter and of the exact test can add up to; and an absolute slack above every error that a result in the
// subnormal range can carry.
constexpr double kBatchRoundingBound = 0x1p-49;
constexpr double kBatchUnderflowSlack = 0x1p-1000;
// A parallel slab is missed for sure when the point lies below it by more than this, or above it by more than its
// width times the factor; the exact test's u then rounds to a number below 0 or above 1.
constexpr double kBatchParallelMargin = 0x1p-600;
constexpr double kBatchParallelWidthFactor = 1 + 0x1p-50;

// The box tree. Its leaves hold kTreeMinLeafBoxes to kTreeMaxLeafBoxes boxes (a tree of fewer boxes is one leaf), so
// that a tree over n boxes has at most n / 3 nodes. No path from the root to a leaf is longer than kTreeMaxDepth
// nodes: the builder splits each range at the highest bit in which its sorted Morton keys differ, which lengthens the
// keys' common prefix (64 bits at most) or halves a range of equal keys (32 halvings at most), and past
// kTreeBalancedDepth it halves every range. The memory the caller gives starts at any address; the tree starts at the
// first multiple of kTreeAlignment in it.
constexpr unsigned kTreeMinLeafBoxes = 6;
constexpr unsigned kTreeMaxLeafBoxes = 2 * kTreeMinLeafBoxes - 1;
constexpr unsigned kTreeBalancedDepth = 120;
constexpr unsigned kTreeMaxDepth = 160;
constexpr unsigned long kTreeAlignment = 64;
// Morton keys of 21 bits per axis; the key of a box the tree cannot bound sorts after every other.
constexpr unsigned kMortonAxisBits = 21;
// A box the tree bounds has finite coordinates of at most this magnitude (so that the infinite box is one) and
// m_low <= m_high on every axis; every other box is tested on its own at every query.
constexpr double kTreeMaxCoordinate = 0x1p100;
// A box thinner than this on an axis is flat there: widened by a tiny radius, it may have no width left.
constexpr double kTreeFlatExtent = 0x1p-300;
// The bore line's node test. A box below a node is sure to be crossed by a sloped slab where the node's widened width
// times kTreeSlopedFactor is below the direction component; a point lies outside a node's slab for every box below
// when it lies beyond it by more than kTreeOutsideFactor times the slab's bounds' magnitudes plus kBatchParallelMargin.
// Flat boxes keep a width where the widening is at least kTreeFlatWidening and their coordinates at most
// kTreeFlatWideningFactor times the widening. The margin of the entry and exit parameters is kTreeLineMarginFactor
// times their magnitudes plus kTreeUnderflowSlack.
constexpr double kTreeSlopedFactor = 0x1p51;
constexpr double kTreeOutsideFactor = 0x1p-48;
constexpr double kTreeFlatWidening = 0x1p-396;
constexpr double kTreeFlatWideningFactor = 0x1p47;
constexpr double kTreeLineMarginFactor = 0x1p-44;
constexpr double kTreeUnderflowSlack = 0x1p-1000;
// The plane test of a node: a margin of kTreePlaneMarginFactor times the magnitudes of the plane's terms plus
// kTreeUnderflowSlack, and no decision where that margin reaches kTreeMaxPlaneMargin (a term may have overflowed).
constexpr double kTreePlaneMarginFactor = 0x1p-46;
constexpr double kTreeMaxPlaneMargin = 0x1p900;
// The planes of a point fence's query stay in the call's frame up to this many (fences of up to 63 positions); the
// plane masks of the clip volume's and the fence's queries cover the first kTreeMaskedPlanes planes.
constexpr unsigned kTreeLocalPlanes = 64;
constexpr unsigned kTreeMaskedPlanes = 64;

}  // namespace quenril

#endif
