#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <vector>

#include "pattern/atom_map.h"
#include "platform/random.h"
#include "tests/pattern/saved_options.h"
#include "tests/support/recording_drawing_layer.h"

// Builds maps as the program does, right after seeding, and puts the settings
// back afterwards.
class MapTest : public testing::Test {
 protected:
  CreatedAtomMap Create(int w, int h) {
    platform::SeedRandom(Seed);
    return TAtomMap::Create(w, h, drawing_);
  }

  std::unique_ptr<TAtomMap> CreateOrFail(int w, int h) {
    CreatedAtomMap created = Create(w, h);
    EXPECT_NE(created.map, nullptr) << created.problem;
    return std::move(created.map);
  }

  SavedOptions saved_;
  RecordingDrawingLayer drawing_;
};

// The same bytes, element for element.
inline bool SameBytes(const auto& a, const auto& b) {
  return a.size() == b.size() && std::memcmp(a.data(), b.data(), a.size() * sizeof(a[0])) == 0;
}
