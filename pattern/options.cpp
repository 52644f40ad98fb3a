/*
 * Holds atomweave's settings as globals with their defaults and sets them from the arguments. Each
 * argument is split at its first colon into an uppercased key and a value. A key found in kOptions
 * has its value parsed as int or float, by the type of the global it points to. An argument with
 * no key is tried as a flag word.
 */
#include "pattern/options.h"

#include <array>
#include <string_view>
#include <variant>

#include "platform/program.h"
#include "platform/text.h"

std::int32_t Seed = 42;
float Shrink = 0.6f;
float Yield = 1.1f;
std::int32_t Radius = 15;
float Exponent = 2.0f;
float Alpha = 1.0f;
std::int32_t OutWidth = 512;
std::int32_t OutHeight = 512;
std::int32_t ResX = 50;
std::int32_t ResY = 50;
float MinStrength = 0.9f;
std::int32_t BrokenPerMille = 10;
std::int32_t Runs = 0;
std::int32_t Slow = 0;
std::int32_t SaveOnExit = 0;

namespace {

// The variant's alternative picks which Store overload parses the value.
struct Option {
  std::string_view key;
  std::variant<std::int32_t*, float*> global;
};

// In the order in which keys are tried.
const std::array<Option, 13> kOptions = {{
    {"SEED", &Seed},
    {"SHRINK", &Shrink},
    {"YIELD", &Yield},
    {"RADIUS", &Radius},
    {"EXP", &Exponent},
    {"ALPHA", &Alpha},
    {"OUTW", &OutWidth},
    {"OUTH", &OutHeight},
    {"RESX", &ResX},
    {"RESY", &ResY},
    {"MINSTR", &MinStrength},
    {"BROKEN", &BrokenPerMille},
    {"RUNS", &Runs},
}};

void Store(std::int32_t* global, std::string_view value) { *global = platform::ParseInt(value); }

void Store(float* global, std::string_view value) { *global = platform::NearestFloat(platform::ParseFloat(value)); }

// Stops at the first matching key, and an unknown key changes nothing. Each repeat of a key stores
// again, so the last one wins.
void ParseOption(std::string_view key, std::string_view value) {
  for (const Option& option : kOptions) {
    if (key == option.key) {
      std::visit([value](auto* global) { Store(global, value); }, option.global);
      return;
    }
  }
}

void ParseFlagWord(std::string_view word) {
  if (word == "SLOW") {
    Slow = 1;
  } else if (word == "SAVE") {
    SaveOnExit = 1;
  }
}

void ParseArgument(const std::string& argument) {
  const std::int32_t colon = platform::IndexOf(argument, ":", 0);
  // A colon at index 0 gives an empty key, so such an argument is tried as a flag word instead;
  // SEED:7 gives key SEED and value 7.
  if (colon >= 1) {
    const auto length = static_cast<std::int32_t>(argument.size());
    ParseOption(platform::Uppercase(platform::SliceString(argument, 0, colon)),
                platform::SliceString(argument, colon + 1, length));
  } else {
    ParseFlagWord(platform::Uppercase(argument));
  }
}

}  // namespace

void ParseOptions(std::span<const std::string> arguments) {
  for (const std::string& argument : arguments) ParseArgument(argument);
}

void ParseOptions() { ParseOptions(platform::ProgramArguments()); }
