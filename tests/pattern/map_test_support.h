#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <optional>
#include <string>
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

// That a refusal of the map of w x h atoms is nothing when `because` is, and
// otherwise names the map and holds `because`.
inline void ExpectMapProblem(const std::optional<std::string>& problem, int w, int h,
                             const std::optional<std::string>& because) {
  const std::string map = "RESX:" + std::to_string(w) + " x RESY:" + std::to_string(h);
  if (!because) {
    EXPECT_EQ(problem, std::nullopt) << map;
    return;
  }
  ASSERT_NE(problem, std::nullopt) << map;
  EXPECT_NE(problem->find(map), std::string::npos) << *problem;
  EXPECT_NE(problem->find(*because), std::string::npos) << *problem;
}
