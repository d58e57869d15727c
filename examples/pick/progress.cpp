// The demo's progress bar on the terminal, for scenes that take longer than a second.
#include "progress.h"

#include <cstdio>
#include <string>

#include "counts.h"

#ifdef _WIN32
#  include <io.h>
#  define QUENRIL_ISATTY(stream) _isatty(_fileno(stream))
#else
#  include <unistd.h>
#  define QUENRIL_ISATTY(stream) isatty(fileno(stream))
#endif

namespace {

const std::chrono::milliseconds kQuiet(1000);  // how long work may take before the bar appears
const std::chrono::milliseconds kRedraw(100);  // the bar is drawn again at most this often
const int kWidth = 40;

}  // namespace

Progress::Progress(unsigned long total)
    : total_(total), terminal_(QUENRIL_ISATTY(stderr) != 0), start_(Clock::now()), drawn_(start_) {}

Progress::~Progress() {
  // The empty string padded to length_ overwrites the old text with spaces.
  if (length_ > 0) std::fprintf(stderr, "\r%*s\r", length_, "");
}

void Progress::Update(unsigned long done) {
  if (!terminal_) return;
  const Clock::time_point now = Clock::now();
  if (now - start_ < kQuiet || now - drawn_ < kRedraw) return;
  drawn_ = now;
  const double share = total_ == 0 ? 1.0 : static_cast<double>(done) / static_cast<double>(total_);
  const int filled = static_cast<int>(share * kWidth);
  const double seconds = std::chrono::duration<double>(now - start_).count();
  const std::string bar = std::string(filled, '#') + std::string(kWidth - filled, ' ');
  length_ = std::fprintf(stderr, "\r[%s] %3d%%  %s of %s  %.0f s", bar.c_str(), static_cast<int>(share * 100),
                         Count(done).c_str(), Boxes(total_).c_str(), seconds);
  std::fflush(stderr);
}
