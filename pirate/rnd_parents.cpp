#include "pirate/line_break.h"
#include "pirate/parent_and_fear_tables.h"
#include "pirate/random_choice.h"
#include "pirate/tpirate.h"

// Two draws, the mother first.
void TPirate::RndParents() {
  Mother = std::string("Deine Mutter war eine ").append(RandomItem(MotherJobs)).append(LineBreak);
  Father = std::string("Dein Vater war ein ").append(RandomItem(FatherJobs)).append(LineBreak);
}
