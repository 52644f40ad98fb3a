#include <cstdint>

#include "pirate/random_choice.h"
#include "pirate/sentence.h"
#include "pirate/tpirate.h"
#include "platform/text.h"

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
