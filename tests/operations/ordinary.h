// The ordinary arguments of the table's entries, and their flattening into lists of numbers.
// A list holds numbers, records of doubles, transformations (their thirteen doubles) and positions, in the order an
// argument source reads them.
#ifndef QUENRIL_TESTS_OPERATIONS_ORDINARY_H
#define QUENRIL_TESTS_OPERATIONS_ORDINARY_H

#include <cstddef>
#include <cstring>
#include <type_traits>
#include <vector>

#include "Quenril.h"
#include "support/canonical_values.h"

namespace operations {

inline void Append(std::vector<double>& out, double d) { out.push_back(d); }
inline void Append(std::vector<double>& out, const std::vector<double>& values) {
  out.insert(out.end(), values.begin(), values.end());
}
inline void Append(std::vector<double>& out, const GTransf& t) {
  out.insert(out.end(), t.m_matrix.m_matrix, t.m_matrix.m_matrix + 9);
  out.insert(out.end(), {t.m_translation.m_x, t.m_translation.m_y, t.m_translation.m_z, t.m_scaling});
}
inline void Append(std::vector<double>& out, const GTransf2d& t) {
  out.insert(out.end(), t.m_matrix.m_matrix, t.m_matrix.m_matrix + 4);
  out.insert(out.end(), {t.m_translation.m_x, t.m_translation.m_y, t.m_scaling});
}
inline void Append(std::vector<double>& out, const std::vector<GPosition>& positions) {
  for (const GPosition& p : positions) out.insert(out.end(), {p.m_x, p.m_y, p.m_z});
}
template <class T, class = std::enable_if_t<std::is_class<T>::value>>
void Append(std::vector<double>& out, const T& record) {
  static_assert(std::is_trivially_copyable<T>::value && sizeof(T) % sizeof(double) == 0, "records of doubles");
  const std::size_t at = out.size();
  out.resize(at + sizeof(T) / sizeof(double));
  std::memcpy(out.data() + at, &record, sizeof(T));
}

// The numbers of the values, one after the other.
template <class... T>
std::vector<double> Flat(const T&... values) {
  std::vector<double> out;
  (Append(out, values), ...);
  return out;
}

namespace ordinary {

constexpr GPosition kPoint = {1.5, -2, 3};
constexpr GPosition kOtherPoint = {-0.5, 4, 2.25};
constexpr GVector kVector = {0.25, -1, 2};
inline GUnitVector Direction() { return BuildUnitVector(2, -3, 6); }       // (2, -3, 6) / 7
inline GUnitVector OtherDirection() { return BuildUnitVector(-1, 4, 8); }  // (-1, 4, 8) / 9
inline GMatrix Matrix() { return Rotation(0.7, BuildUnitVector(1, 2, 2)); }
// A rotation about an axis through a point, then a scaling.
inline GTransf Transf() { return RotateTransf(0.7, BuildUnitVector(1, 2, 2), kPoint) * ScaleTransf(1.5); }
// The same as a homogeneous matrix: it decomposes into Transf().
inline G4x4 Similarity4x4() {
  G4x4 m;
  m = Transf();
  return m;
}
// With projective terms, so that every element counts in a mapping.
inline G4x4 Perspective4x4() {
  G4x4 m = Similarity4x4();
  m.m_matrix[3] = 0.125;
  m.m_matrix[7] = -0.0625;
  m.m_matrix[11] = 0.03125;
  return m;
}
constexpr GBox kBox = {{-1, -2, -3}, {4, 5, 6}};
constexpr GBox kOtherBox = {{0.5, 1, -4}, {7, 2.5, 1}};
inline GBoreLine BoreLine() { return BuildBoreLine(kPoint, Direction(), 5, -3, 0.25); }
// The unit square at z = 0, closed: the polygon of the fences, frustums and prisms.
inline std::vector<GPosition> Square() { return {canon::kUnitSquare, canon::kUnitSquare + canon::kUnitSquareCount}; }

}  // namespace ordinary

}  // namespace operations

#endif
