/*
 * Fills Mother and Father with one sentence line each, drawn from the two job tables.
 */
#include "pirate/parent_and_fear_tables.h"
#include "pirate/random_choice.h"
#include "pirate/sentence.h"
#include "pirate/tpirate.h"

// Two draws, the mother first.
void TPirate::RndParents() {
  Mother = Sentence({"Deine Mutter war eine ", RandomItem(MotherJobs)});
  Father = Sentence({"Dein Vater war ein ", RandomItem(FatherJobs)});
}
