// Every text reader fed arbitrary bytes through a memory stream: the first byte picks the reader and how the value's
// point array is given, the rest is the text. Point arrays hold exactly 100 positions, the most a text may bring, in
// a heap block of exactly that size, so that AddressSanitizer catches a write past them; at times the array is
// missing. Whatever the text, the reader gives status 0, 2, or (for a count above 100) 1, writes no more positions
// than the count it stored, and with a missing array writes nothing at all.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "Quenril.h"
#include "operations/checks.h"
#include "require.h"

namespace {

constexpr uint32_t kArrayPositions = 100;
constexpr GPosition kUntouched = {-7.25, -7.25, -7.25};

// A point array of exactly kArrayPositions positions, all kUntouched, or none.
class PointArray {
 public:
  explicit PointArray(bool present)
      : data_(present ? static_cast<GPosition*>(std::malloc(kArrayPositions * sizeof(GPosition))) : nullptr) {
    for (uint32_t i = 0; data_ != nullptr && i < kArrayPositions; ++i) data_[i] = kUntouched;
  }
  ~PointArray() { std::free(data_); }
  PointArray(const PointArray&) = delete;
  PointArray& operator=(const PointArray&) = delete;

  GPosition* data() const { return data_; }
  // No position from index `from` on was written.
  bool UntouchedFrom(uint32_t from) const {
    for (uint32_t i = from; data_ != nullptr && i < kArrayPositions; ++i)
      if (!operations::SameNumbers(data_[i], kUntouched)) return false;
    return true;
  }

 private:
  GPosition* data_;
};

// The value a reader fills, each byte set beforehand, so that a reader that writes nothing is told apart.
template <class T>
T Filled() {
  T value;
  std::memset(&value, 0x5a, sizeof value);
  return value;
}

template <class T>
void ReadPlain(FILE* stream) {
  T value = Filled<T>();
  long status = -1;
  GRead_from_File(stream, value, &status);
  fuzz::Require(operations::IsStatus(status), "a reader's status is neither 0 nor 2");
}

// The point array and the count of the values that have them.
GPosition*& Points(GPtFence& f) { return f.m_points; }
GPosition*& Points(GPtFrustum& f) { return f.m_fence.m_points; }
GPosition*& Points(GRtPrism& p) { return p.m_points; }
uint32_t Count(const GPtFence& f) { return f.m_numPoints; }
uint32_t Count(const GPtFrustum& f) { return f.m_fence.m_numPoints; }
uint32_t Count(const GRtPrism& p) { return p.m_numPoints; }

// The fence, frustum and prism readers: a count above 100 stops the read with status 1 before any position, and
// with status 0 or 2 no more positions are written than the count stored.
template <class T>
void ReadWithPoints(FILE* stream, bool withArray) {
  PointArray array(withArray);
  T value = Filled<T>();
  Points(value) = array.data();
  T before;
  std::memcpy(&before, &value, sizeof value);
  long status = -1;
  GRead_from_File(stream, value, &status);
  fuzz::Require(status == 0 || status == 1 || status == 2, "a reader's status is neither 0, 1 nor 2");
  if (!withArray) {
    fuzz::Require(status == 2 && std::memcmp(&value, &before, sizeof value) == 0,
                  "a reader without a point array read something");
    return;
  }
  fuzz::Require(Points(value) == array.data(), "a reader moved the point array");
  const uint32_t count = Count(value);
  if (status == 1) {
    fuzz::Require(count > kArrayPositions && array.UntouchedFrom(0), "a count above 100 read positions");
    return;
  }
  if (status == 0) fuzz::Require(count <= kArrayPositions, "a count above 100 was read in full");
  fuzz::Require(array.UntouchedFrom(count <= kArrayPositions ? count : kArrayPositions),
                "a reader wrote past the count it read");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  const uint8_t choice = data[0];
  // The text in a block of its own size (fmemopen wants at least one byte: an empty text is one NUL).
  const size_t length = size > 1 ? size - 1 : 1;
  char* text = static_cast<char*>(std::malloc(length));
  text[0] = '\0';
  std::memcpy(text, data + 1, size - 1);
  FILE* stream = fmemopen(text, length, "r");
  if (stream == nullptr) {
    std::free(text);
    return 0;
  }
  const bool withArray = (choice >> 4) % 4 != 0;
  switch ((choice & 15) % 12) {
    case 0:
      ReadPlain<G4x4>(stream);
      break;
    case 1:
      ReadPlain<GBoreLine>(stream);
      break;
    case 2:
      ReadPlain<GBoreCone>(stream);
      break;
    case 3:
      ReadPlain<GBox>(stream);
      break;
    case 4:
      ReadPlain<GBox2d>(stream);
      break;
    case 5:
      ReadPlain<GMatrix2d>(stream);
      break;
    case 6:
      ReadPlain<GMatrix>(stream);
      break;
    case 7:
      ReadPlain<GTransf>(stream);
      break;
    case 8:
      ReadPlain<GTransf2d>(stream);
      break;
    case 9:
      ReadWithPoints<GPtFence>(stream, withArray);
      break;
    case 10:
      ReadWithPoints<GPtFrustum>(stream, withArray);
      break;
    default:
      ReadWithPoints<GRtPrism>(stream, withArray);
      break;
  }
  fclose(stream);
  std::free(text);
  return 0;
}
