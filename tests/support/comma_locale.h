// The process's locale switched to one that writes and reads numbers with a decimal comma, and back again.
#ifndef QUENRIL_TESTS_SUPPORT_COMMA_LOCALE_H
#define QUENRIL_TESTS_SUPPORT_COMMA_LOCALE_H

#include <gtest/gtest.h>

#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <string>

// The locale is the build's QUENRIL_COMMA_LOCALE: German_Germany.1252 on Windows; with glibc de_DE.UTF-8, which the
// build generates into a folder of its own, QUENRIL_COMMA_LOCALE_PATH, found through LOCPATH. A build that could
// not make one defines neither, and its tests skip. Set it as the first thing of a test, before other threads start.
class CommaLocale {
 public:
  CommaLocale() {
#if defined(QUENRIL_COMMA_LOCALE)
#  if defined(QUENRIL_COMMA_LOCALE_PATH)
    setenv("LOCPATH", QUENRIL_COMMA_LOCALE_PATH, 1);
#  endif
    saved_ = std::setlocale(LC_ALL, nullptr);
    active_ = std::setlocale(LC_ALL, QUENRIL_COMMA_LOCALE) != nullptr;
#endif
  }
  ~CommaLocale() {
    if (active_) std::setlocale(LC_ALL, saved_.c_str());
  }
  CommaLocale(const CommaLocale&) = delete;
  CommaLocale& operator=(const CommaLocale&) = delete;

  // Whether the locale is in force and the C library's own conversions now take a comma for the point.
  ::testing::AssertionResult Active() const {
#if defined(QUENRIL_COMMA_LOCALE)
    if (!active_) return ::testing::AssertionFailure() << "setlocale refused " << QUENRIL_COMMA_LOCALE;
    char text[8];
    std::snprintf(text, sizeof text, "%.1f", 0.5);
    if (std::string(text) != "0,5") return ::testing::AssertionFailure() << "0.5 printed as " << text;
    return ::testing::AssertionSuccess();
#else
    return ::testing::AssertionFailure() << "the build made no comma locale";
#endif
  }

  // Whether the build made a locale to test with.
  static bool Available() {
#if defined(QUENRIL_COMMA_LOCALE)
    return true;
#else
    return false;
#endif
  }

 private:
  std::string saved_;
  bool active_ = false;
};

#endif
