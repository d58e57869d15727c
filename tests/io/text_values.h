// One representative value of each type with a text form. Their numbers have at most 16 significant digits, which
// the writers' "%20.15le" carries exactly, so that each is read back bit for bit.
#ifndef QUENRIL_TESTS_IO_TEXT_VALUES_H
#define QUENRIL_TESTS_IO_TEXT_VALUES_H

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <initializer_list>
#include <sstream>
#include <string>
#include <vector>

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

// Every number a value's text form holds, in the writer's order of members (the flags and the point count as
// doubles), so that values can be compared bit for bit, and a value that was to stay untouched can be checked.
// push_back one by one: GCC 12 misreads vector::insert of a short list as an overflow.
inline void Append(std::vector<double>& out, std::initializer_list<double> values) {
  for (double v : values) out.push_back(v);
}
template <class T>
void AppendXyz(std::vector<double>& out, const T& v) {
  Append(out, {v.m_x, v.m_y, v.m_z});
}
inline std::vector<double> Fields(const G4x4& m) { return {m.m_matrix, m.m_matrix + 16}; }
inline std::vector<double> Fields(const GMatrix& m) { return {m.m_matrix, m.m_matrix + 9}; }
inline std::vector<double> Fields(const GMatrix2d& m) { return {m.m_matrix, m.m_matrix + 4}; }
inline std::vector<double> Fields(const GBox2d& b) { return {b.m_low.m_x, b.m_low.m_y, b.m_high.m_x, b.m_high.m_y}; }
inline std::vector<double> Fields(const GBox& b) {
  std::vector<double> out;
  AppendXyz(out, b.m_low);
  AppendXyz(out, b.m_high);
  return out;
}
inline std::vector<double> Fields(const GBoreLine& l) {
  std::vector<double> out;
  AppendXyz(out, l.m_point);
  AppendXyz(out, l.m_direction);
  Append(out, {l.m_front, l.m_back, l.m_radius});
  return out;
}
inline std::vector<double> Fields(const GBoreCone& c) {
  std::vector<double> out = Fields(c.m_boreLine);
  AppendXyz(out, c.m_eyePoint);
  return out;
}
inline std::vector<double> Fields(const GTransf& t) {
  std::vector<double> out = Fields(t.m_matrix);
  Append(out, {t.m_translation.m_x, t.m_translation.m_y, t.m_translation.m_z, t.m_scaling, double(t.m_hasRotation),
               double(t.m_hasReflection), double(t.m_hasShear)});
  return out;
}
inline std::vector<double> Fields(const GTransf2d& t) {
  std::vector<double> out = Fields(t.m_matrix);
  Append(out, {t.m_translation.m_x, t.m_translation.m_y, t.m_scaling, double(t.m_hasRotation),
               double(t.m_hasReflection), double(t.m_hasShear)});
  return out;
}
// The positions as far as the count says, but never beyond the 100 a reader may write.
inline void AppendPoints(std::vector<double>& out, uint32_t n, const GPosition* points) {
  out.push_back(n);
  for (uint32_t i = 0; i < n && i < 100 && points != nullptr; ++i) AppendXyz(out, points[i]);
}
inline std::vector<double> Fields(const GPtFence& f) {
  std::vector<double> out;
  AppendPoints(out, f.m_numPoints, f.m_points);
  AppendXyz(out, f.m_direction);
  Append(out, {f.m_front, f.m_back});
  return out;
}
inline std::vector<double> Fields(const GPtFrustum& f) {
  std::vector<double> out = Fields(f.m_fence);
  AppendXyz(out, f.m_eyePoint);
  return out;
}
inline std::vector<double> Fields(const GRtPrism& p) {
  std::vector<double> out = Fields(p.m_transf);
  AppendPoints(out, p.m_numPoints, p.m_points);
  out.push_back(p.m_height);
  return out;
}

// Whether a word of a writer's text is one of its numbers: an integer, a double in the writers' forms, or an
// infinity or NaN with its sign. Told by its characters, whatever the process's locale.
inline bool IsNumber(const std::string& word) {
  const std::string unsigned_ = word[0] == '-' ? word.substr(1) : word;
  if (unsigned_ == "inf" || unsigned_ == "nan") return true;
  return !unsigned_.empty() && unsigned_[0] >= '0' && unsigned_[0] <= '9' &&
         unsigned_.find_first_not_of("0123456789.e+-") == std::string::npos;
}

// The writer's text with every header line, label, point index and the G4x4 legend taken out: the tokens that are
// numbers as a whole, one blank between them.
inline std::string BareNumbers(const std::string& text) {
  std::istringstream words(text.substr(0, text.find("G4x4: Rotation")));
  std::string word, bare;
  while (words >> word)
    if (IsNumber(word)) bare += (bare.empty() ? "" : " ") + word;
  return bare;
}

// The two lists hold the same bits, number by number.
inline bool SameFields(const std::vector<double>& a, const std::vector<double>& b) {
  return a.size() == b.size() && (a.empty() || std::memcmp(a.data(), b.data(), a.size() * sizeof(double)) == 0);
}

}  // namespace text_values

#endif
