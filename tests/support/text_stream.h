// Temporary stdio streams for the text writers and readers. tmpfile() exists on every platform the tests run on
// (fmemopen does not on Windows); its stream is binary, so a line break stays one "\n" there too.
#ifndef QUENRIL_TESTS_SUPPORT_TEXT_STREAM_H
#define QUENRIL_TESTS_SUPPORT_TEXT_STREAM_H

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

// A read-write stream that starts with the given text, positioned at its start.
class TextStream {
 public:
  explicit TextStream(const std::string& text = "") : stream_(std::tmpfile()) {
    if (stream_ == nullptr) {
      ADD_FAILURE() << "tmpfile() failed";
      return;
    }
    std::fwrite(text.data(), 1, text.size(), stream_);
    std::rewind(stream_);
  }
  ~TextStream() {
    if (stream_ != nullptr) std::fclose(stream_);
  }
  TextStream(const TextStream&) = delete;
  TextStream& operator=(const TextStream&) = delete;

  std::FILE* get() const { return stream_; }

  // Everything from the current position to the end; the position is left at the end.
  std::string Rest() {
    std::string rest;
    char buffer[4096];
    std::size_t n;
    while ((n = std::fread(buffer, 1, sizeof buffer, stream_)) > 0) rest.append(buffer, n);
    return rest;
  }

  // Everything in the stream from its start; the position is left at the end.
  std::string Contents() {
    std::rewind(stream_);
    return Rest();
  }

 private:
  std::FILE* stream_;
};

// A stream that refuses every write: a file of the working folder opened for reading only, removed again at the end.
// Its name carries the running test's name, so that tests in processes side by side do not share it.
class ReadOnlyStream {
 public:
  ReadOnlyStream() {
    const ::testing::TestInfo* test = ::testing::UnitTest::GetInstance()->current_test_info();
    name_ = std::string("read_only_") + test->test_suite_name() + "_" + test->name() + ".txt";
    for (char& c : name_)
      if (c == '/') c = '_';
    if (std::FILE* file = std::fopen(name_.c_str(), "wb")) std::fclose(file);
    stream_ = std::fopen(name_.c_str(), "rb");
    if (stream_ == nullptr) ADD_FAILURE() << "cannot open " << name_;
  }
  ~ReadOnlyStream() {
    if (stream_ != nullptr) std::fclose(stream_);
    std::remove(name_.c_str());
  }
  ReadOnlyStream(const ReadOnlyStream&) = delete;
  ReadOnlyStream& operator=(const ReadOnlyStream&) = delete;

  std::FILE* get() const { return stream_; }

 private:
  std::string name_;
  std::FILE* stream_ = nullptr;
};

#endif
