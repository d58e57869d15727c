// The message receiver through the real shared library, whose sink keeps nothing of its own
// (settings/gassert_debug.cpp, which the other suites replace by their recording sink): the receiver is called on the
// thread whose operation reports, so that one that keeps messages per thread sees exactly that thread's.
#include <gtest/gtest.h>

#include <cstddef>
#include <string>
#include <thread>
#include <vector>

#include "Quenril.h"

namespace {

thread_local std::vector<std::string> t_messages;
void KeepPerThread(const char* message, void* /*context*/) { t_messages.emplace_back(message); }

TEST(MessageReceiverTest, IsCalledOnTheReportingThread) {
  SetMessageSink(KeepPerThread, nullptr);
  constexpr int kThreads = 4;
  std::vector<std::size_t> counts(kThreads);
  std::vector<std::thread> threads;
  for (int t = 0; t < kThreads; ++t) {
    threads.emplace_back([t, &counts] {
      for (int i = 0; i <= t; ++i) BuildUnitVector2d(0, 0);
      counts[t] = t_messages.size();
      for (const std::string& message : t_messages)
        if (message != "GUnitVector2d: tried to create a NULL unit vector") counts[t] = 0;
    });
  }
  for (std::thread& thread : threads) thread.join();
  SetMessageSink(nullptr, nullptr);
  for (int t = 0; t < kThreads; ++t) EXPECT_EQ(counts[t], static_cast<std::size_t>(t + 1)) << "thread " << t;
}

}  // namespace
