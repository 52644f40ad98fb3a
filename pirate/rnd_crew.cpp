#include <cstdint>

#include "pirate/random_choice.h"
#include "pirate/sentence.h"
#include "pirate/tpirate.h"
#include "platform/random.h"
#include "platform/text.h"

// One band of men, then another for every passed test of charisma and courage.
void TPirate::RndCrew() {
  const std::int32_t percent = (std::int32_t{Charisma} + std::int32_t{Courage}) / 2;
  std::int32_t crew = platform::RandomInt(4, 120);
  while (Chance(percent)) crew += platform::RandomInt(4, 120);
  Crew = Sentence({"Du befehligste eine Crew von ", platform::FromInteger(crew), " Mann."});
}
