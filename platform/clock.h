#pragma once

#include <cstdint>
#include <ctime>
#include <string>

// The monotonic clock, and the local date and time as texts, the same in every locale.
namespace platform {

// Milliseconds of the system's monotonic clock, its low 32 bits (wraps after
// about 49 days).
std::uint32_t MillisecondTicks();

// "03 Nov 2013": two-digit day, English month abbreviation, four-digit year.
std::string DateText(const std::tm& time);

// "15:02:33": hours 00 to 23, minutes and seconds.
std::string TimeText(const std::tm& time);

// Each reads the clock anew.
std::string CurrentDateText();
std::string CurrentTimeText();

}  // namespace platform
