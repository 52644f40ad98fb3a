#pragma once

#include <array>
#include <string_view>

// Where a pirate's fights take place and what an injury costs, by index in this order.

inline constexpr std::array<std::string_view, 5> FightPlaces = {
    "in einer Bar", "bei einer Meuterei", "wärend eines Überfalls", "gegen Piratenjäger",
    "beim handwerken"};

inline constexpr std::array<std::string_view, 6> LostBodyParts = {
    "ein Finger", "zwei Finger", "drei Finger", "eine Hand", "ein Arm", "ein Bein"};
