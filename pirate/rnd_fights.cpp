#include <cstdint>

#include "pirate/fight_tables.h"
#include "pirate/random_choice.h"
#include "pirate/sentence.h"
#include "pirate/tpirate.h"
#include "platform/random.h"
#include "platform/text.h"

namespace {

// The end of one fight's line. A fight survived unhurt earns the most treasure.
std::string FightOutcome(std::int32_t injuryChance, std::int32_t luck, std::int32_t& treasureFactor) {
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
    const std::string outcome = FightOutcome(injuryChance, Luck, treasureFactor);
    lines.append(Sentence({"In deinem ", platform::FromInteger(count), ". Kampf ", place, " ", outcome}));
  }
  Fights = count == 0 ? Sentence({"Du hast nie eine bedeutende Schlacht geschlagen."}) : lines;
  const std::int32_t treasure = DrawTreasure(treasureFactor);
  Treasure = Sentence({"Du besitzt einen Schatz von ", platform::FromInteger(treasure), " Goldstücken"});
}
