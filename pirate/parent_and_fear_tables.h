#pragma once

#include <array>
#include <string_view>

// The words a pirate's parents and fears are drawn from, by index in this order.

inline constexpr std::array<std::string_view, 9> MotherJobs = {
    "Prostituierte", "Hure", "Hafennutte", "Dirne", "Bordsteinschwalbe",
    "Wäscherin", "Kerzendreherin", "Magd", "Lady"};

inline constexpr std::array<std::string_view, 8> FatherJobs = {
    "Pirat", "Matrose", "Hafenarbeiter", "Schreiner", "Koch", "Bauer", "Gastwirt", "Lord"};

// Every pirate starts from all seven; each fear drawn leaves that pirate's list.
inline constexpr std::array<std::string_view, 7> AllFears = {
    "Geistern", "Ratten", "Katzen", "Blut", "Spinnen", "Voodoo", "großer Höhe"};
