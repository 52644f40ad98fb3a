#include "pirate/tpirate.h"

#include <algorithm>
#include <vector>

#include "pirate/pirate_text.h"
#include "pirate/word_tables.h"
#include "platform/random.h"
#include "platform/text.h"

std::string_view RandomItem(std::span<const std::string_view> items) {
  const auto index = platform::RandomInt(0, static_cast<std::int32_t>(items.size()) - 1);
  return items[static_cast<std::size_t>(index)];
}

bool Chance(std::int32_t percent) {
  const std::int32_t bound = Clamp(percent, 1, 100);
  return platform::RandomInt(1, 100) < bound;
}

std::int32_t Clamp(std::int32_t value, std::int32_t low, std::int32_t high) {
  if (value < low) return low;
  if (value > high) return high;
  return value;
}

// The steps below stand in this order too. The later ones read Sex and the
// attributes that the first two draw.
TPirate TPirate::Create() {
  TPirate pirate;
  pirate.RndProps();
  pirate.RndSex();
  pirate.RndName();
  pirate.RndParents();
  pirate.RndFears();
  pirate.RndCrew();
  pirate.RndFights();
  pirate.RndChildren();
  return pirate;
}

void TPirate::RndProps() {
  for (std::uint8_t* attribute : {&Courage, &Strength, &Agility, &Charisma, &Luck}) {
    *attribute = static_cast<std::uint8_t>(platform::RandomInt(0, 99));
  }
}

void TPirate::RndSex() { Sex = Chance(90) ? 1 : 0; }

// Five draws whatever comes out: first name, then noun, colour and adjective of
// the nickname (the reverse of how they read), then surname.
void TPirate::RndName() {
  FirstName = RandomItem(FirstNames[Sex]);
  const std::string_view noun = RandomItem(NickNouns);
  const std::string_view colour = RandomItem(NickColours);
  const std::string_view adjective = RandomItem(NickAdjectives);
  Nick = std::string("The ").append(adjective).append(" ").append(colour).append(" ").append(noun);
  // An empty adjective or colour leaves a double or triple blank behind.
  CollapseSpaces(Nick);
  LastName = RandomItem(LastNames);
}

// Two draws, the mother first.
void TPirate::RndParents() {
  Mother = Sentence({"Deine Mutter war eine ", RandomItem(MotherJobs)});
  Father = Sentence({"Dein Vater war ein ", RandomItem(FatherJobs)});
}

namespace {

// The braver the pirate, the fewer fears: up to 10 at Courage 0, none above 90.
// The quotient is 0 from 91 on anyway; the test above 95 keeps a courage beyond
// 100 from giving a negative bound.
std::int32_t DrawFearCount(std::int32_t courage) {
  const std::int32_t upper = courage > 95 ? 0 : (100 - courage) / 10;
  const std::int32_t lower = courage < 10 ? 1 : 0;
  return platform::RandomInt(std::min(lower, upper), std::max(lower, upper));
}

// The separator looks at the drawn count, so a count above seven never reaches
// its " und ": the list runs out first.
std::string_view SeparatorBefore(std::int32_t position, std::int32_t count) {
  if (position == 0) return "";
  return position == count - 1 ? " und " : ", ";
}

// One draw per fear, each from the fears not yet named.
std::string DrawFears(std::int32_t count) {
  std::vector<std::string_view> fearList(AllFears.begin(), AllFears.end());
  std::string fears;
  for (std::int32_t position = 0; position < count && !fearList.empty(); ++position) {
    const auto index = platform::RandomInt(0, static_cast<std::int32_t>(fearList.size()) - 1);
    fears.append(SeparatorBefore(position, count)).append(fearList[static_cast<std::size_t>(index)]);
    fearList.erase(fearList.begin() + index);
  }
  return fears;
}

}  // namespace

// One draw for the count, then one per fear named (at most seven).
void TPirate::RndFears() {
  const std::int32_t count = DrawFearCount(Courage);
  Fears = count == 0 ? Sentence({"Du fürchtest weder Tod noch Teufel"})
                     : Sentence({"Du fürchtest dich vor ", DrawFears(count)});
}

// One band of men, then another for every passed test of charisma and courage.
void TPirate::RndCrew() {
  const std::int32_t percent = (std::int32_t{Charisma} + std::int32_t{Courage}) / 2;
  std::int32_t crew = platform::RandomInt(4, 120);
  while (Chance(percent)) crew += platform::RandomInt(4, 120);
  Crew = Sentence({"Du befehligste eine Crew von ", platform::FromInteger(crew), " Mann."});
}

namespace {

// Draws how one fight ends and returns the end of its line. A fight survived
// unhurt earns the most treasure.
std::string DrawFightOutcome(std::int32_t injuryChance, std::int32_t luck, std::int32_t& treasureFactor) {
  if (!Chance(injuryChance)) {
    treasureFactor += 2;
    return "bekommst du nicht einen Kratzer ab.";
  }
  if (Chance(luck)) return "erhältst du eine Narbe.";
  return std::string("verlierst du ").append(RandomItem(LostBodyParts));
}

// One draw per term, the largest factor first.
std::int32_t DrawTreasure(std::int32_t treasureFactor) {
  std::int32_t sum = 0;
  for (std::int32_t k = treasureFactor; k >= 1; --k) sum += platform::RandomInt(k * 10, k * 100) + k;
  return sum;
}

}  // namespace

// Each fight makes the next one less likely, down to the pirate's courage.
void TPirate::RndFights() {
  const std::int32_t injuryChance = 100 - (std::int32_t{Strength} + std::int32_t{Agility}) / 2;
  std::int32_t fightChance = 90;
  std::int32_t count = 0;
  std::int32_t treasureFactor = 1;
  std::string lines;
  while (Chance(fightChance)) {
    fightChance = Clamp(fightChance - 10, Courage, 90);
    ++count;
    ++treasureFactor;
    const std::string_view place = RandomItem(FightPlaces);
    const std::string outcome = DrawFightOutcome(injuryChance, Luck, treasureFactor);
    lines.append(Sentence({"In deinem ", platform::FromInteger(count), ". Kampf ", place, " ", outcome}));
  }
  Fights = count == 0 ? Sentence({"Du hast nie eine bedeutende Schlacht geschlagen."}) : lines;
  const std::int32_t treasure = DrawTreasure(treasureFactor);
  Treasure = Sentence({"Du besitzt einen Schatz von ", platform::FromInteger(treasure), " Goldstücken"});
}

namespace {

std::string ChildrenSentence(std::int32_t count) {
  if (count == 0) return Sentence({"Du zeugst keine Kinder."});
  if (count == 1) return Sentence({"Du zeugst ein Kind."});
  return Sentence({"Du zeugst ", platform::FromInteger(count), " Kinder."});
}

}  // namespace

// A child for every passed test of charisma and luck; the first failed test ends it.
void TPirate::RndChildren() {
  const std::int32_t percent = (std::int32_t{Charisma} + std::int32_t{Luck}) / 2;
  std::int32_t count = 0;
  while (Chance(percent)) ++count;
  Children = ChildrenSentence(count);
}
