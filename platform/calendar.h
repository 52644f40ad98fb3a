#pragma once

#include <ctime>
#include <string>

// The local date and time as texts, the same in every locale.
namespace platform {

// "03 Nov 2013": two-digit day, English month abbreviation, four-digit year.
std::string DateText(const std::tm& time);

// "15:02:33": hours 00 to 23, minutes and seconds.
std::string TimeText(const std::tm& time);

// Each reads the clock anew.
std::string CurrentDateText();
std::string CurrentTimeText();

}  // namespace platform
