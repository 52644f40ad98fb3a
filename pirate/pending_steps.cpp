/*
 * Six drawing steps with empty bodies: they draw nothing and change nothing.
 */
#include "pirate/tpirate.h"

void TPirate::RndName() {}
void TPirate::RndParents() {}
void TPirate::RndFears() {}
void TPirate::RndFights() {}
void TPirate::RndChildren() {}
void TPirate::RndCrew() {}
