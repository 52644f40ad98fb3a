#pragma once

#include <cstdint>
#include <span>
#include <string>

// The settings of atomweave. Each holds its default from the start; ParseOptions
// sets them once from the command line, and afterwards they are only read.
extern std::int32_t Seed;          // SEED: seed of the random generator
extern float Shrink;               // SHRINK: rest length as a fraction of a link's initial length
extern float Yield;                // YIELD: with strength s, breaking length = initial x (s x Yield + 1 - s)
extern std::int32_t Radius;        // RADIUS: radius in pixels of an atom's disc
extern float Exponent;             // EXP: fall-off of the disc's opacity from centre to rim
extern float Alpha;                // ALPHA: drawing alpha of the discs
extern std::int32_t OutWidth;      // OUTW: window and picture width in pixels
extern std::int32_t OutHeight;     // OUTH: window and picture height in pixels
extern std::int32_t ResX;          // RESX: atoms per row
extern std::int32_t ResY;          // RESY: atoms per column
extern float MinStrength;          // MINSTR: the other bound of a link's random strength, 1 being one
extern std::int32_t BrokenPerMille;  // BROKEN: chance in thousandths that a link starts broken
extern std::int32_t Runs;          // RUNS: simulation steps; 0 steps once every frame
extern std::int32_t Slow;          // SLOW: 1 spreads the RUNS steps over the first RUNS frames
extern std::int32_t SaveOnExit;    // SAVE: 1 saves the picture when the frame loop ends

// Reads KEY:VALUE options (keys in any case, last one wins) and the flag words
// SLOW and SAVE from the arguments, element 0 included; anything else is
// ignored in silence.
void ParseOptions(std::span<const std::string> arguments);

// The same over the program's own command-line arguments.
void ParseOptions();
