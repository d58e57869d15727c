// Pins the size and the field offsets of every value type, so that no change can move a field by accident: callers
// compiled against one version of the header exchange these records with another version of the library.
#include <cstddef>
#include <type_traits>

#include "Quenril.h"

// offsetof is only guaranteed for standard-layout types, so a pinned offset relies on the PIN_TYPE
// line of the same record. A failure names the field, for example "GBox::m_high".
#define PIN_OFFSET(type, field, offset) static_assert(offsetof(type, field) == (offset), #type "::" #field)

// Standard layout makes offsets well defined, trivial copying lets a record be moved as raw bytes,
// and an aggregate can be filled with braces. The last condition means that no constructor runs: a
// record declared without an initializer holds indeterminate values.
template <class T>
constexpr bool kPlainRecord = std::is_standard_layout_v<T>&& std::is_trivially_copyable_v<T>&& std::is_aggregate_v<T>&&
    std::is_trivially_default_constructible_v<T>;

// Expands to two assertions and leaves off the last semicolon, which the line using it supplies.
#define PIN_TYPE(type, size)                              \
  static_assert(sizeof(type) == (size), "sizeof " #type); \
  static_assert(kPlainRecord<type>, #type " is a plain record")

PIN_TYPE(GPosition, 24);
PIN_TYPE(GVector, 24);
PIN_TYPE(GUnitVector, 24);
PIN_OFFSET(GPosition, m_x, 0);
PIN_OFFSET(GPosition, m_y, 8);
PIN_OFFSET(GPosition, m_z, 16);
PIN_OFFSET(GVector, m_x, 0);
PIN_OFFSET(GVector, m_y, 8);
PIN_OFFSET(GVector, m_z, 16);
PIN_OFFSET(GUnitVector, m_x, 0);
PIN_OFFSET(GUnitVector, m_y, 8);
PIN_OFFSET(GUnitVector, m_z, 16);

PIN_TYPE(GPosition2d, 16);
PIN_TYPE(GVector2d, 16);
PIN_TYPE(GUnitVector2d, 16);
PIN_OFFSET(GPosition2d, m_x, 0);
PIN_OFFSET(GPosition2d, m_y, 8);
PIN_OFFSET(GVector2d, m_x, 0);
PIN_OFFSET(GVector2d, m_y, 8);
PIN_OFFSET(GUnitVector2d, m_x, 0);
PIN_OFFSET(GUnitVector2d, m_y, 8);

PIN_TYPE(GMatrix, 72);
PIN_OFFSET(GMatrix, m_matrix, 0);
PIN_TYPE(GMatrix2d, 32);
PIN_OFFSET(GMatrix2d, m_matrix, 0);

// 72 bytes of matrix, 24 of translation, 8 of scaling and three flag bytes make 107, which the
// 8-byte alignment of double pads to 112.
PIN_TYPE(GTransf, 112);
PIN_OFFSET(GTransf, m_matrix, 0);
PIN_OFFSET(GTransf, m_translation, 72);
PIN_OFFSET(GTransf, m_scaling, 96);
PIN_OFFSET(GTransf, m_hasRotation, 104);
PIN_OFFSET(GTransf, m_hasReflection, 105);
PIN_OFFSET(GTransf, m_hasShear, 106);

PIN_TYPE(G4x4, 128);
PIN_OFFSET(G4x4, m_matrix, 0);

PIN_TYPE(GTransf2d, 64);
PIN_OFFSET(GTransf2d, m_matrix, 0);
PIN_OFFSET(GTransf2d, m_translation, 32);
PIN_OFFSET(GTransf2d, m_scaling, 48);
PIN_OFFSET(GTransf2d, m_hasRotation, 56);
PIN_OFFSET(GTransf2d, m_hasReflection, 57);
PIN_OFFSET(GTransf2d, m_hasShear, 58);

PIN_TYPE(GBox, 48);
PIN_OFFSET(GBox, m_low, 0);
PIN_OFFSET(GBox, m_high, 24);
PIN_TYPE(GBox2d, 32);
PIN_OFFSET(GBox2d, m_low, 0);
PIN_OFFSET(GBox2d, m_high, 16);

PIN_TYPE(GBoreLine, 72);
PIN_OFFSET(GBoreLine, m_point, 0);
PIN_OFFSET(GBoreLine, m_direction, 24);
PIN_OFFSET(GBoreLine, m_front, 48);
PIN_OFFSET(GBoreLine, m_back, 56);
PIN_OFFSET(GBoreLine, m_radius, 64);

PIN_TYPE(GBoreCone, 96);
PIN_OFFSET(GBoreCone, m_boreLine, 0);
PIN_OFFSET(GBoreCone, m_eyePoint, 72);

// Six planes of four doubles take 192 bytes; the one-byte count then costs a full 8 because of the
// padding.
PIN_TYPE(GClipVolume, 200);
PIN_OFFSET(GClipVolume, m_planes, 0);
PIN_OFFSET(GClipVolume, m_numPlanes, 192);

// The 4-byte count is followed by 4 bytes of padding, as the pointer needs an 8-byte boundary.
// These offsets hold only where pointers have 64 bits.
PIN_TYPE(GPtFence, 56);
PIN_OFFSET(GPtFence, m_numPoints, 0);
PIN_OFFSET(GPtFence, m_points, 8);
PIN_OFFSET(GPtFence, m_direction, 16);
PIN_OFFSET(GPtFence, m_front, 40);
PIN_OFFSET(GPtFence, m_back, 48);

PIN_TYPE(GPtFrustum, 80);
PIN_OFFSET(GPtFrustum, m_fence, 0);
PIN_OFFSET(GPtFrustum, m_eyePoint, 56);

PIN_TYPE(GRtPrism, 136);
PIN_OFFSET(GRtPrism, m_transf, 0);
PIN_OFFSET(GRtPrism, m_points, 112);
PIN_OFFSET(GRtPrism, m_numPoints, 120);
PIN_OFFSET(GRtPrism, m_height, 128);

// Two pointers and two 4-byte counts fill the 24 bytes without padding, so neither count can be
// widened.
PIN_TYPE(GBoxTree, 24);
PIN_OFFSET(GBoxTree, m_boxes, 0);
PIN_OFFSET(GBoxTree, m_memory, 8);
PIN_OFFSET(GBoxTree, m_count, 16);
PIN_OFFSET(GBoxTree, m_nodeCount, 20);

// Field types, where the size alone would not tell them.
static_assert(std::is_same_v<decltype(GTransf::m_hasShear), unsigned char>, "flags are unsigned char");
static_assert(std::is_same_v<decltype(GTransf2d::m_hasShear), unsigned char>, "flags are unsigned char");
static_assert(std::is_same_v<decltype(GClipVolume::m_numPlanes), unsigned char>, "m_numPlanes");
// A flat double[24] would have the same size and offset, yet would break callers that index by
// plane.
static_assert(std::is_same_v<decltype(GClipVolume::m_planes), double[6][4]>, "m_planes");
static_assert(std::is_same_v<decltype(GPtFence::m_numPoints), uint32_t>, "m_numPoints");
static_assert(std::is_same_v<decltype(GRtPrism::m_numPoints), uint32_t>, "m_numPoints");
static_assert(std::is_same_v<decltype(GPtFence::m_points), GPosition*>, "m_points");
