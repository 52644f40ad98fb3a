#pragma once

#include <array>
#include <span>
#include <string_view>

// The words a pirate is drawn from. Each draw picks an entry by its index, so
// the order of every table is part of what a seed gives.

// Names.

inline constexpr std::array<std::string_view, 24> FemaleFirstNames = {
    "Alice", "Blanch", "Carolyn", "Dolores", "Elaine", "Francesca", "Glenda", "Hylda",
    "Isabella", "Jean", "Kathrine", "Leonore", "Marcie", "Natalia", "Olivia", "Penelope",
    "Renate", "Sally", "Tiffany", "Ursa", "Valery", "Wendy", "Yvette", "Zoe"};

inline constexpr std::array<std::string_view, 23> MaleFirstNames = {
    "Aron", "Barry", "Carlos", "Darryl", "Eric", "Floyd", "Guybrush", "Hugh",
    "Irving", "John", "Kenny", "Lancelot", "Milton", "Nelson", "Oswald", "Perry",
    "Randy", "Seymour", "Terrence", "Urias", "Vincent", "Wilson", "Zach"};

// Indexed by Sex: 0 female, 1 male.
inline constexpr std::array<std::span<const std::string_view>, 2> FirstNames = {FemaleFirstNames,
                                                                                MaleFirstNames};

// The empty first entries let a nickname go without an adjective or a colour.
inline constexpr std::array<std::string_view, 12> NickAdjectives = {
    "", "Evil", "Enraged", "Vile", "Cruel", "Sad", "Fast", "Unbroken", "Lost", "Nutty", "Long", "Short"};

inline constexpr std::array<std::string_view, 9> NickColours = {
    "", "Red", "Black", "Blue", "Green", "Gold", "Grey", "Silver", "Crimson"};

inline constexpr std::array<std::string_view, 20> NickNouns = {
    "Beard", "Whale", "Master", "Sailor", "Danger", "Digger", "Smuggler", "Bastard", "Lord", "Executioner",
    "Slave", "Doom", "Water", "Wind", "Hero", "Serpent", "Lightning", "Hook", "Captain", "Dancer"};

inline constexpr std::array<std::string_view, 42> LastNames = {
    "Smith", "Johnson", "Williams", "Jones", "Brown", "Davis", "Miller", "Wilson", "Moore",
    "Taylor", "Anderson", "Thomas", "Jackson", "White", "Harris", "Martin", "Thompson", "Garcia",
    "Martinez", "Robinson", "Clark", "Rodriguez", "Lewis", "Lee", "Walker", "Hall", "Allen",
    "Young", "Hernandez", "King", "Wright", "Lopez", "Hill", "Scott", "Green", "Adams",
    "Baker", "Gonzalez", "Nelson", "Carter", "Threepwood", "Rhodan"};

// Parents and fears.

inline constexpr std::array<std::string_view, 9> MotherJobs = {
    "Prostituierte", "Hure", "Hafennutte", "Dirne", "Bordsteinschwalbe",
    "Wäscherin", "Kerzendreherin", "Magd", "Lady"};

inline constexpr std::array<std::string_view, 8> FatherJobs = {
    "Pirat", "Matrose", "Hafenarbeiter", "Schreiner", "Koch", "Bauer", "Gastwirt", "Lord"};

// Every pirate starts from all seven; each fear drawn leaves that pirate's list.
inline constexpr std::array<std::string_view, 7> AllFears = {
    "Geistern", "Ratten", "Katzen", "Blut", "Spinnen", "Voodoo", "großer Höhe"};

// Fights: where they take place and what an injury costs.

inline constexpr std::array<std::string_view, 5> FightPlaces = {
    "in einer Bar", "bei einer Meuterei", "wärend eines Überfalls", "gegen Piratenjäger",
    "beim handwerken"};

inline constexpr std::array<std::string_view, 6> LostBodyParts = {
    "ein Finger", "zwei Finger", "drei Finger", "eine Hand", "ein Arm", "ein Bein"};
