/*
 * Tests the platform clock and calendar texts. MillisecondTicks is checked against the steady
 * clock, and DateText and TimeText are checked for their fixed formats. The current-time texts are
 * checked under several TZ settings, with the expected text rebuilt by offsetting UTC.
 */
#include "platform/clock.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <ctime>
#include <string>
#include <vector>

namespace {

std::uint32_t SteadyMilliseconds() {
  const auto sinceStart = std::chrono::steady_clock::now().time_since_epoch();
  // Truncating to 32 bits wraps about every 49.7 days (2^32 ms).
  return static_cast<std::uint32_t>(std::chrono::duration_cast<std::chrono::milliseconds>(sinceStart).count());
}

TEST(ClockTest, TicksAreTheMonotonicClockInMilliseconds) {
  const std::uint32_t before = SteadyMilliseconds();
  const std::uint32_t ticks = platform::MillisecondTicks();
  const std::uint32_t after = SteadyMilliseconds();
  // Unsigned differences stay right across the 32-bit wrap.
  EXPECT_LE(ticks - before, after - before);
}

// std::tm counts years from 1900 and months from zero, so 3 Nov 2013 becomes tm_year 113 and
// tm_mon 10.
std::tm Moment(int year, int month, int day, int hour = 0, int minute = 0, int second = 0) {
  std::tm time{};
  time.tm_year = year - 1900;
  time.tm_mon = month - 1;
  time.tm_mday = day;
  time.tm_hour = hour;
  time.tm_min = minute;
  time.tm_sec = second;
  return time;
}

TEST(CalendarTest, DateTextHasTwoDigitDayEnglishMonthAndFourDigitYear) {
  const std::vector<std::string> months = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                           "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
  for (int month = 1; month <= 12; ++month) {
    EXPECT_EQ(platform::DateText(Moment(2013, month, 3)), "03 " + months[month - 1] + " 2013");
  }
  EXPECT_EQ(platform::DateText(Moment(1999, 12, 31)), "31 Dec 1999");
  // A three-digit year checks that the year is zero-padded to four digits.
  EXPECT_EQ(platform::DateText(Moment(987, 5, 1)), "01 May 0987");
}

TEST(CalendarTest, TimeTextHasTwoDigitsEach) {
  EXPECT_EQ(platform::TimeText(Moment(2013, 11, 3, 15, 2, 33)), "15:02:33");
  EXPECT_EQ(platform::TimeText(Moment(2013, 11, 3, 0, 0, 0)), "00:00:00");
  EXPECT_EQ(platform::TimeText(Moment(2013, 11, 3, 23, 59, 59)), "23:59:59");
}

// The texts follow the time zone, not universal time.
TEST(CalendarTest, CurrentTextsAreLocalTime) {
  struct Zone {
    const char* tz;
    int hoursEastOfUtc;
  };
  // POSIX TZ offsets give the hours to add to local time to reach UTC, so "EAST-14" is 14 hours
  // east of UTC.
  for (const Zone zone : {Zone{"UTC0", 0}, Zone{"EAST-14", 14}, Zone{"WEST+11", -11}}) {
    setenv("TZ", zone.tz, 1);
    tzset();
    std::vector<std::string> expected;
    const std::time_t before = std::time(nullptr);
    const std::string date = platform::CurrentDateText();
    const std::string timeText = platform::CurrentTimeText();
    const std::time_t after = std::time(nullptr);
    // The clock may tick between the two time() readings, so every second in that range is
    // accepted. gmtime_r on the shifted value builds each expected text without going through the
    // local zone.
    for (std::time_t now = before; now <= after; ++now) {
      const std::time_t shifted = now + zone.hoursEastOfUtc * 3600;
      std::tm utc{};
      gmtime_r(&shifted, &utc);
      expected.push_back(platform::DateText(utc) + " " + platform::TimeText(utc));
    }
    EXPECT_NE(std::find(expected.begin(), expected.end(), date + " " + timeText), expected.end())
        << zone.tz << ": " << date << " " << timeText;
  }
  // Clearing TZ returns later tests to the system's default zone.
  unsetenv("TZ");
  tzset();
}

}  // namespace
