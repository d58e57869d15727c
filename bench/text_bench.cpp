// The text form and IMRoundValue's text: the kernel's own decimal conversions beside the C library's stdio.
#include <cstdio>
#include <string>

#include "counterparts.h"
#include "declarations.h"

namespace bench {
namespace {

// A stream that takes everything and keeps nothing, for the writers.
std::FILE* Sink() {
#if defined(_WIN32)
  static std::FILE* const stream = std::fopen("NUL", "w");
#else
  static std::FILE* const stream = std::fopen("/dev/null", "w");
#endif
  return stream;
}

// A stream holding the bare numbers of every sample box as the writers print them, one box a line, for the readers;
// each read starts at the box's line.
struct BoxText {
  std::FILE* stream = std::tmpfile();
  std::vector<long> starts;
};

const BoxText& TheBoxText(const Samples& s) {
  static const BoxText text = [&s] {
    BoxText t;
    for (const GBox& b : s.boxes) {
      t.starts.push_back(std::ftell(t.stream));
      std::fprintf(t.stream, "%20.15le %20.15le %20.15le %20.15le %20.15le %20.15le\n", b.m_low.m_x, b.m_low.m_y,
                   b.m_low.m_z, b.m_high.m_x, b.m_high.m_y, b.m_high.m_z);
    }
    std::fflush(t.stream);
    return t;
  }();
  return text;
}

[[maybe_unused]] const bool kPrintBox = DeclarePair(
    "GPrint_to_File(GBox)", 0.0,
    [](benchmark::State& state, const Samples& s) {
      Cycle(state, [&](std::size_t i) {
        long status;
        GPrint_to_File(Sink(), s.boxes[i], &status);
        return status;
      });
    },
    [](benchmark::State& state, const Samples& s) {
      Cycle(state, [&](std::size_t i) { return counterpart::PrintBox(Sink(), &s.boxes[i].m_low.m_x); });
    });

[[maybe_unused]] const bool kReadBox = DeclarePair(
    "GRead_from_File(GBox)", 0.0,
    [](benchmark::State& state, const Samples& s) {
      const BoxText& text = TheBoxText(s);
      Cycle(state, [&](std::size_t i) {
        std::fseek(text.stream, text.starts[i], SEEK_SET);
        GBox box;
        long status;
        GRead_from_File(text.stream, box, &status);
        return box.m_high.m_z;
      });
    },
    [](benchmark::State& state, const Samples& s) {
      const BoxText& text = TheBoxText(s);
      Cycle(state, [&](std::size_t i) {
        std::fseek(text.stream, text.starts[i], SEEK_SET);
        double corners[6];
        counterpart::ReadBox(text.stream, corners);
        return corners[5];
      });
    });

[[maybe_unused]] const bool kRoundValue = DeclarePair(
    "IMRoundValue, 3 decimals with text", 0.0,
    [](benchmark::State& state, const Samples& s) {
      Cycle(state, [&](std::size_t i) {
        double rounded;
        char text[32];
        IMRoundValue(s.positions[i].m_x, 3, &rounded, sizeof text, text);
        return text[1];
      });
    },
    [](benchmark::State& state, const Samples& s) {
      Cycle(state, [&](std::size_t i) {
        char text[32];
        counterpart::RoundValue(s.positions[i].m_x, 3, text, sizeof text);
        return text[1];
      });
    });

}  // namespace
}  // namespace bench
