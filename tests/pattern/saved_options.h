/*
 * Snapshots every global setting when a Settings is made, compares two snapshots through one tuple
 * and can write a snapshot back. SavedOptions takes a snapshot when constructed and restores it in
 * its destructor, so a test holding one may change settings freely.
 */
#pragma once

#include <cstdint>
#include <ostream>
#include <tuple>

#include "pattern/options.h"

// Every setting, copied: tests change settings and put them back on leaving.
struct Settings {
  // Each default initializer reads its global when the object is constructed, so a Settings is a
  // copy of the settings in force then.
  std::int32_t seed = Seed;
  float shrink = Shrink, yield = Yield;
  std::int32_t radius = Radius;
  float exponent = Exponent, alpha = Alpha;
  std::int32_t outWidth = OutWidth, outHeight = OutHeight, resX = ResX, resY = ResY;
  float minStrength = MinStrength;
  std::int32_t brokenPerMille = BrokenPerMille, runs = Runs, slow = Slow, saveOnExit = SaveOnExit;

  auto Tie() const {
    return std::tie(seed, shrink, yield, radius, exponent, alpha, outWidth, outHeight, resX, resY, minStrength,
                    brokenPerMille, runs, slow, saveOnExit);
  }
  bool operator==(const Settings& other) const { return Tie() == other.Tie(); }

  // The globals must stand in the same order as Tie's fields; a swap of two same-typed neighbours
  // would still compile but restore the wrong setting.
  void Restore() const {
    std::tie(Seed, Shrink, Yield, Radius, Exponent, Alpha, OutWidth, OutHeight, ResX, ResY, MinStrength,
             BrokenPerMille, Runs, Slow, SaveOnExit) = Tie();
  }
};

// Googletest finds PrintTo by argument-dependent lookup and uses it to show Settings values in
// failed assertions.
inline void PrintTo(const Settings& s, std::ostream* out) {
  *out << "SEED:" << s.seed << " SHRINK:" << s.shrink << " YIELD:" << s.yield << " RADIUS:" << s.radius
       << " EXP:" << s.exponent << " ALPHA:" << s.alpha << " OUTW:" << s.outWidth << " OUTH:" << s.outHeight
       << " RESX:" << s.resX << " RESY:" << s.resY << " MINSTR:" << s.minStrength << " BROKEN:" << s.brokenPerMille
       << " RUNS:" << s.runs << " slow " << s.slow << " save " << s.saveOnExit;
}

class SavedOptions {
 public:
  ~SavedOptions() { saved_.Restore(); }

 private:
  Settings saved_;
};
