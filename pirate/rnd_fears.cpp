#include <algorithm>
#include <cstdint>
#include <vector>

#include "pirate/parent_and_fear_tables.h"
#include "pirate/sentence.h"
#include "pirate/tpirate.h"
#include "platform/random.h"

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
