/*
 * Tests ParseOptions, which reads every argument, the first one included, and sets the option
 * globals; saved_ puts the globals back after each test. The table tests compare a Settings taken
 * after parsing with one taken before and changed by the case. Any setting changed beyond the ones
 * a case names therefore fails.
 */
#include "pattern/options.h"

#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "tests/pattern/saved_options.h"

namespace {

class OptionsTest : public testing::Test {
 protected:
  SavedOptions saved_;
};

// Floats are compared by bit pattern, so a default that is only near the expected float fails. The
// last line shows that Shrink is held as a float, not as the double 0.6.
TEST_F(OptionsTest, DefaultsAreTheStoredFloatsAndInts) {
  EXPECT_EQ(Seed, 42);
  EXPECT_EQ(std::bit_cast<std::uint32_t>(Shrink), 0x3F19999Au);
  EXPECT_EQ(std::bit_cast<std::uint32_t>(Yield), 0x3F8CCCCDu);
  EXPECT_EQ(Radius, 15);
  EXPECT_EQ(std::bit_cast<std::uint32_t>(Exponent), 0x40000000u);
  EXPECT_EQ(std::bit_cast<std::uint32_t>(Alpha), 0x3F800000u);
  EXPECT_EQ(OutWidth, 512);
  EXPECT_EQ(OutHeight, 512);
  EXPECT_EQ(ResX, 50);
  EXPECT_EQ(ResY, 50);
  EXPECT_EQ(std::bit_cast<std::uint32_t>(MinStrength), 0x3F666666u);
  EXPECT_EQ(BrokenPerMille, 10);
  EXPECT_EQ(Runs, 0);
  EXPECT_EQ(Slow, 0);
  EXPECT_EQ(SaveOnExit, 0);
  EXPECT_EQ(static_cast<double>(Shrink), 0.60000002384185791015625);
}

// The arguments go after a program path, and change applies to the expected Settings exactly what
// those arguments should set.
struct OptionCase {
  std::vector<std::string> arguments;  // after element 0
  std::function<void(Settings&)> change;
};

void PrintTo(const OptionCase& c, std::ostream* out) {
  for (const std::string& argument : c.arguments) *out << '"' << argument << "\" ";
}

class OptionTableTest : public OptionsTest, public testing::WithParamInterface<OptionCase> {};

TEST_P(OptionTableTest, ChangesExactlyTheSettingsItNames) {
  Settings expected;
  GetParam().change(expected);
  // A path that names no option, placed as element zero; it is parsed too but changes nothing.
  std::vector<std::string> arguments = {"/usr/games/atomweave"};
  arguments.insert(arguments.end(), GetParam().arguments.begin(), GetParam().arguments.end());
  ParseOptions(arguments);
  EXPECT_EQ(Settings{}, expected);
}

const auto kNothing = [](Settings&) {};

// Names match in any case, and a repeated option keeps its last value. A value is read as a number
// up to the first character that does not fit, so 12abc gives 12, while abc or an empty value
// gives 0. 0x10 stops at the x and gives 0; $ and % mark hex and binary, and a leading space is
// skipped. 4294967338 is 2^32 + 42 and wraps to 42. SLOW and SAVE take no value and match only
// when bare; text around a name, or before the colon, matches no option.
INSTANTIATE_TEST_SUITE_P(
    Options, OptionTableTest,
    testing::Values(
        OptionCase{{}, kNothing},
        OptionCase{{"seed:7"}, [](Settings& s) { s.seed = 7; }},
        OptionCase{{"Seed:7"}, [](Settings& s) { s.seed = 7; }},
        OptionCase{{"SEED:7", "SEED:9"}, [](Settings& s) { s.seed = 9; }},
        OptionCase{{"SEED:"}, [](Settings& s) { s.seed = 0; }},
        OptionCase{{"SEED:12abc"}, [](Settings& s) { s.seed = 12; }},
        OptionCase{{"SEED:abc"}, [](Settings& s) { s.seed = 0; }},
        OptionCase{{"SEED:$FF"}, [](Settings& s) { s.seed = 255; }},
        OptionCase{{"SEED:%101"}, [](Settings& s) { s.seed = 5; }},
        OptionCase{{"SEED:-3"}, [](Settings& s) { s.seed = -3; }},
        OptionCase{{"SEED:0x10"}, [](Settings& s) { s.seed = 0; }},
        OptionCase{{"SEED:4294967338"}, [](Settings& s) { s.seed = 42; }},
        OptionCase{{"SEED: 5"}, [](Settings& s) { s.seed = 5; }},
        OptionCase{{"RUNS:1:2"}, [](Settings& s) { s.runs = 1; }},
        OptionCase{{"RUNS:-5"}, [](Settings& s) { s.runs = -5; }},
        OptionCase{{"SHRINK:.5"}, [](Settings& s) { s.shrink = 0.5f; }},
        OptionCase{{"SHRINK:5e-1"}, [](Settings& s) { s.shrink = 0.5f; }},
        OptionCase{{"SHRINK:0,5"}, [](Settings& s) { s.shrink = 0; }},
        OptionCase{{"SHRINK:0.6"}, kNothing},
        // Just above halfway between 1 and the next float: the double nearest
        // to it is the halfway point itself, which rounds to even, to 1.
        OptionCase{{"SHRINK:1.0000000596046447753906250001"}, [](Settings& s) { s.shrink = 1; }},
        OptionCase{{"yield:2"}, [](Settings& s) { s.yield = 2; }},
        OptionCase{{"RADIUS:3"}, [](Settings& s) { s.radius = 3; }},
        OptionCase{{"Exp:0.5"}, [](Settings& s) { s.exponent = 0.5f; }},
        OptionCase{{"ALPHA:0.25"}, [](Settings& s) { s.alpha = 0.25f; }},
        OptionCase{{"OUTW:640", "OUTH:480"}, [](Settings& s) { s.outWidth = 640, s.outHeight = 480; }},
        OptionCase{{"RESX:7", "resy:9"}, [](Settings& s) { s.resX = 7, s.resY = 9; }},
        OptionCase{{"MINSTR:1.5"}, [](Settings& s) { s.minStrength = 1.5f; }},
        OptionCase{{"BROKEN:1001"}, [](Settings& s) { s.brokenPerMille = 1001; }},
        OptionCase{{"SLOW"}, [](Settings& s) { s.slow = 1; }},
        OptionCase{{"slow"}, [](Settings& s) { s.slow = 1; }},
        OptionCase{{"Slow"}, [](Settings& s) { s.slow = 1; }},
        OptionCase{{"SAVE", "save"}, [](Settings& s) { s.saveOnExit = 1; }},
        OptionCase{{"SLOW:1"}, kNothing},
        OptionCase{{":SLOW"}, kNothing},
        OptionCase{{" SLOW"}, kNothing},
        OptionCase{{"SEED :7"}, kNothing},
        OptionCase{{"D:/pictures"}, kNothing},
        OptionCase{{"SLOWLY", "SAV", ""}, kNothing}));

// The first element is not skipped as the program's path: "save" and "seed:3" there set options,
// while a path that matches no option name changes nothing.
TEST_F(OptionsTest, ElementZeroIsExaminedLikeEveryOther) {
  const Settings before;
  ParseOptions(std::vector<std::string>{"C:/games/atomweave.exe"});
  EXPECT_EQ(Settings{}, before);
  ParseOptions(std::vector<std::string>{"save"});
  EXPECT_EQ(SaveOnExit, 1);
  ParseOptions(std::vector<std::string>{"seed:3"});
  EXPECT_EQ(Seed, 3);
}

}  // namespace
