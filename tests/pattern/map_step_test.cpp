// The map's step, on its flat arrays and shared among threads, against the
// plain object-per-atom network, to the bit.
#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cstdint>
#include <functional>
#include <vector>

#include "tests/pattern/map_test_support.h"
#include "tests/pattern/reference_network.h"

namespace {

// One parameter: the map's size, how many steps to run, and a function that sets option globals
// before any map is built.
struct StepCase {
  int w, h, steps;
  std::function<void()> settings;
};

// Lets gtest print a failing case by its size and steps rather than as raw bytes; the settings
// function has no printable form.
void PrintTo(const StepCase& c, std::ostream* out) { *out << c.w << " x " << c.h << ", " << c.steps << " steps"; }

class MapStepTest : public MapTest, public testing::WithParamInterface<StepCase> {
 protected:
  // saved_ in MapTest is constructed before SetUp runs, so it holds the options as they were
  // before the case's settings change them, and it can put them back.
  void SetUp() override { GetParam().settings(); }

  // Each call reseeds through CreateOrFail, so maps built for different thread counts start from
  // the same atoms and links and differ only in how the steps are shared.
  std::unique_ptr<TAtomMap> Stepped(int threads) {
    auto map = CreateOrFail(GetParam().w, GetParam().h);
    map->UseThreads(threads);
    for (int step = 0; step < GetParam().steps; ++step) map->Update();
    return map;
  }
};

// Compares doubles by their bits, so 0.0 and -0.0 differ and a NaN matches an identical NaN, which
// == would not give.
std::uint64_t Bits(double value) { return std::bit_cast<std::uint64_t>(value); }

TEST_P(MapStepTest, FlatArraysStepAsThePlainNetworkDoes) {
  const auto map = Stepped(1);
  // Reseeds before the reference is built, so it draws the same random numbers the map drew when
  // it was created.
  platform::SeedRandom(Seed);
  ReferenceNetwork reference(GetParam().w, GetParam().h);
  for (int step = 0; step < GetParam().steps; ++step) reference.Update();
  // Atoms and links are compared index by index, so both must be built and stored in the same
  // order.
  ASSERT_EQ(map->Atoms().size(), reference.atoms.size());
  for (std::size_t i = 0; i < reference.atoms.size(); ++i) {
    const ReferenceNetwork::Atom& atom = *reference.atoms[i];
    ASSERT_EQ(Bits(map->Atoms()[i].x), Bits(atom.x)) << "atom " << i;
    ASSERT_EQ(Bits(map->Atoms()[i].y), Bits(atom.y)) << "atom " << i;
    ASSERT_EQ(Bits(map->Forces()[i].fx), Bits(atom.fx)) << "atom " << i;
    ASSERT_EQ(Bits(map->Forces()[i].fy), Bits(atom.fy)) << "atom " << i;
  }
  ASSERT_EQ(map->Links().size(), reference.links.size());
  const AtomLinks& flat = map->Links();
  for (std::size_t k = 0; k < reference.links.size(); ++k) {
    const ReferenceNetwork::Link& link = *reference.links[k];
    ASSERT_EQ(flat.a1[k], static_cast<std::uint32_t>(link.a1->index)) << "link " << k;
    ASSERT_EQ(flat.a2[k], static_cast<std::uint32_t>(link.a2->index)) << "link " << k;
    ASSERT_EQ(Bits(flat.ln0[k]), Bits(link.ln0)) << "link " << k;
    ASSERT_EQ(Bits(flat.ln1[k]), Bits(link.ln1)) << "link " << k;
    ASSERT_EQ(Bits(flat.lne[k]), Bits(link.lne)) << "link " << k;
    ASSERT_EQ(Bits(flat.ln[k]), Bits(link.ln)) << "link " << k;
    ASSERT_EQ(Bits(flat.str[k]), Bits(link.str)) << "link " << k;
  }
}

TEST_P(MapStepTest, ThreadsGiveTheSameBitsAsOneThread) {
  const auto single = Stepped(1);
  ASSERT_EQ(single->Threads(), 1);
  for (int threads : {2, 3, 5, 8}) {
    const auto shared = Stepped(threads);
    // The map uses at most one thread per row: 64 x 3 asks for 8 and gets 3, and 9 x 2 asked for 3
    // gets 2.
    EXPECT_EQ(shared->Threads(), std::min(threads, GetParam().h));
    EXPECT_TRUE(SameBytes(shared->Atoms(), single->Atoms())) << threads << " threads";
    EXPECT_TRUE(SameBytes(shared->Forces(), single->Forces())) << threads << " threads";
    const AtomLinks& s = shared->Links();
    const AtomLinks& o = single->Links();
    EXPECT_TRUE(SameBytes(s.ln, o.ln) && SameBytes(s.str, o.str)) << threads << " threads";
  }
}

TEST_P(MapStepTest, StepsChangeTheNetwork) {
  // Without this the comparisons above would hold for a step that does nothing.
  const auto map = Stepped(1);
  const int moved = static_cast<int>(std::count_if(map->Atoms().begin(), map->Atoms().end(), [&](const AtomPosition& p) {
    // An atom counts as moved when either coordinate has a fractional part; one that ends exactly
    // on whole numbers is not counted.
    return p.x != std::floor(p.x) || p.y != std::floor(p.y);
  }));
  EXPECT_GT(moved, 0);
}

// Leaves every option at its default.
const auto kDefaults = [] {};

// Sizes of 1 and 2 along either axis put every atom on an edge row or column, and they make the
// thread test ask for more threads than there are rows. The other cases change Yield, Shrink,
// MinStrength or BrokenPerMille before the map is built.
INSTANTIATE_TEST_SUITE_P(
    Sizes, MapStepTest,
    testing::Values(StepCase{50, 50, 200, kDefaults},
                    // Links that break while the network relaxes.
                    StepCase{30, 20, 300, [] { Yield = 1.02f; }},
                    StepCase{160, 120, 60, [] { Yield = 1.05f; }},
                    // Atoms that fly across more than a map width in one step.
                    StepCase{5, 4, 100, [] { Shrink = -50; }},
                    StepCase{7, 13, 150, [] { Shrink = 0.2f; }},
                    StepCase{2, 9, 150, kDefaults},
                    StepCase{9, 2, 150, kDefaults},
                    StepCase{1, 17, 150, kDefaults},
                    StepCase{17, 1, 150, kDefaults},
                    StepCase{64, 3, 150, [] { MinStrength = 2; BrokenPerMille = 0; }},
                    StepCase{3, 64, 150, [] { BrokenPerMille = 300; }}));

}  // namespace
