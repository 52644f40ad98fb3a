/*
 * Formats the local date and time with a fixed English month table and snprintf, so the texts
 * never depend on the locale; the Current variants read the wall clock through LocalTimeNow, while
 * MillisecondTicks reads the monotonic clock instead.
 */
#include "platform/clock.h"

#include <array>
#include <chrono>
#include <cstdio>
#include <string_view>

namespace platform {
namespace {

// Our own table: the C library's %b would follow the user's locale.
constexpr std::array<std::string_view, 12> kMonthAbbreviations = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                                                   "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};

std::tm LocalTimeNow() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  // localtime_r fills the caller's own tm rather than a shared static one.
  localtime_r(&now, &local);
  return local;
}

}  // namespace

std::uint32_t MillisecondTicks() {
  const auto sinceStart = std::chrono::steady_clock::now().time_since_epoch();
  // The cast keeps only the low 32 bits of the count, so the value wraps.
  return static_cast<std::uint32_t>(std::chrono::duration_cast<std::chrono::milliseconds>(sinceStart).count());
}

std::string DateText(const std::tm& time) {
  // at() throws std::out_of_range for a tm_mon outside 0..11 rather than reading past the table.
  const std::string_view month = kMonthAbbreviations.at(static_cast<std::size_t>(time.tm_mon));
  char text[32];
  // tm_year counts from 1900 and is widened to long; tm_mday 3, tm_mon 10, tm_year 113 give "03
  // Nov 2013".
  std::snprintf(text, sizeof text, "%02d %.3s %04ld", time.tm_mday, month.data(), 1900L + time.tm_year);
  return text;
}

std::string TimeText(const std::tm& time) {
  char text[32];
  std::snprintf(text, sizeof text, "%02d:%02d:%02d", time.tm_hour, time.tm_min, time.tm_sec);
  return text;
}

std::string CurrentDateText() { return DateText(LocalTimeNow()); }

std::string CurrentTimeText() { return TimeText(LocalTimeNow()); }

}  // namespace platform
