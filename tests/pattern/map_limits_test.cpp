/*
 * Tests MapSizeProblem, which refuses a map whose atom count or link count leaves the signed
 * 32-bit range, or whose arrays need more than the given memory, and otherwise returns nothing.
 * The table pins the wording of each refusal and its exact byte counts. A built map's arrays,
 * summed by BytesHeld, pin the memory boundary to the byte.
 */
#include "pattern/map_limits.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "tests/pattern/map_test_support.h"

namespace {

// The largest memory there is, so that only the 32-bit checks can refuse a case that uses it.
constexpr std::uint64_t kAnyMemory = std::numeric_limits<std::uint64_t>::max();
constexpr std::uint64_t kGibibyte = std::uint64_t{1} << 30;

template <class Element>
std::uint64_t ArrayBytes(std::size_t elements) {
  return elements * sizeof(Element);
}

template <class Array>
std::uint64_t ArrayBytes(const Array& array) {
  return ArrayBytes<typename Array::value_type>(array.size());
}

// Everything a built map holds in its arrays of atoms and links.
std::uint64_t BytesHeld(const TAtomMap& map) {
  // Counts size() times element size, so spare capacity a vector may hold is left out, and the
  // memory check must match this sum exactly.
  const AtomLinks& links = map.Links();
  return ArrayBytes<AtomPosition>(map.Atoms().size()) + ArrayBytes<AtomForce>(map.Forces().size()) +
         ArrayBytes(links.a1) + ArrayBytes(links.a2) + ArrayBytes(links.ln0) + ArrayBytes(links.ln1) +
         ArrayBytes(links.lne) + ArrayBytes(links.ln) + ArrayBytes(links.str);
}

TEST(MapSizeProblemTest, RefusesSizesBeyond32BitsOrBeyondTheMemoryGiven) {
  struct Case {
    int w, h;
    std::uint64_t memory;
    std::optional<std::string> because;  // nothing: the map can be made
  };
  // Worked numbers: 1000 x 1000 is 1000000 atoms at 32 bytes and 4000000 links at 48, so 32000000
  // + 192000000 = 224000000. Negative sizes in both directions keep the atoms but drop the links.
  // Even so, -32768 x -16384 is refused at 4 x 536870912 links. A zero size, or a single negative
  // size, needs no bytes, so memory 0 passes.
  const std::vector<Case> cases = {
      {100000, 100000, kAnyMemory, "the product of RESX and RESY, 10000000000, leaves the 32-bit range"},
      {2000000000, -2, kAnyMemory, "the product of RESX and RESY, -4000000000, leaves the 32-bit range"},
      {-100000, 100000, kAnyMemory, "the product of RESX and RESY, -10000000000, leaves"},
      {65536, 65536, kAnyMemory, "the product of RESX and RESY, 4294967296, leaves"},  // 0 in 32 bits
      {1, 536870912, kAnyMemory, "its number of links, 4 x RESX x RESY, 2147483648, leaves the 32-bit range"},
      {-32768, -16384, kAnyMemory, "4 x RESX x RESY, 2147483648, leaves"},  // links or not
      {1, 536870911, 100 * kGibibyte, "needs 120259084064 bytes, more than the 107374182400 bytes of memory"},
      {1, 536870911, 120259084064, std::nullopt},
      {23170, 23170, 16 * kGibibyte, "needs 120254153600 bytes, more than the 17179869184 bytes"},
      {1000, 1000, 224000000, std::nullopt},  // 32 bytes an atom, 48 a link
      {1000, 1000, 223999999, "needs 224000000 bytes, more than the 223999999 bytes"},
      {-1000, -1000, 32000000, std::nullopt},  // atoms without links
      {-1000, -1000, 31999999, "needs 32000000 bytes"},
      {0, 1000, 0, std::nullopt},
      {1000, -1000, 0, std::nullopt},
  };
  for (const Case& c : cases) {
    const std::optional<std::string> problem = MapSizeProblem(c.w, c.h, c.memory);
    const std::string map = "RESX:" + std::to_string(c.w) + " x RESY:" + std::to_string(c.h);
    if (!c.because) {
      EXPECT_EQ(problem, std::nullopt) << map;
      continue;
    }
    ASSERT_NE(problem, std::nullopt) << map;
    // A refusal must name the map as RESX:w x RESY:h and hold the case's phrase; the phrase may be
    // only part of the message, as in the shorter cases.
    EXPECT_NE(problem->find(map), std::string::npos) << *problem;
    EXPECT_NE(problem->find(*c.because), std::string::npos) << *problem;
  }
}

using MapLimitsTest = MapTest;

TEST_F(MapLimitsTest, CountsExactlyWhatABuiltMapHolds) {
  for (const auto& [w, h] : {std::pair{37, 23}, std::pair{-6, -5}}) {
    const auto map = CreateOrFail(w, h);
    const std::uint64_t held = BytesHeld(*map);
    EXPECT_EQ(MapSizeProblem(w, h, held), std::nullopt) << w << " x " << h << ": " << held << " bytes";
    // The map's exact bytes must pass and one byte less must fail, so the count neither under- nor
    // overstates the arrays, for a linked map and for a negative, link-free one.
    EXPECT_NE(MapSizeProblem(w, h, held - 1), std::nullopt) << w << " x " << h << ": " << held << " bytes";
  }
}

}  // namespace
