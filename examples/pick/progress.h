// A progress bar on the terminal for work that takes more than a second: nothing for quick work, nothing when the
// standard error stream is not a terminal (a log, a pipe), and the line cleared again when the work is done.
#ifndef QUENRIL_PICK_PROGRESS_H
#define QUENRIL_PICK_PROGRESS_H

#include <chrono>

class Progress {
 public:
  explicit Progress(unsigned long total);
  ~Progress();

  void Update(unsigned long done);

 private:
  using Clock = std::chrono::steady_clock;

  unsigned long total_;
  bool terminal_;
  int length_ = 0;  // of the line last drawn, 0 while none is shown
  Clock::time_point start_;
  Clock::time_point drawn_;
};

#endif
