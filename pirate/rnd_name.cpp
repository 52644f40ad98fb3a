#include "pirate/collapse_spaces.h"
#include "pirate/name_tables.h"
#include "pirate/random_choice.h"
#include "pirate/tpirate.h"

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
