// Arbitrary command lines through the option parser, and, where the settings
// they leave make a small map, through building and stepping the network, so
// that no option value can crash the program or reach undefined behaviour.
// The input's arguments are its pieces between zero bytes.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "pattern/atom_map.h"
#include "pattern/options.h"
#include "platform/random.h"
#include "tests/pattern/saved_options.h"
#include "tests/support/recording_drawing_layer.h"

namespace {

std::vector<std::string> Arguments(const std::uint8_t* data, std::size_t size) {
  std::vector<std::string> arguments(1);
  for (std::size_t i = 0; i < size; ++i) {
    if (data[i] == 0) {
      arguments.emplace_back();
    } else {
      arguments.back().push_back(static_cast<char>(data[i]));
    }
  }
  return arguments;
}

bool IsSmall(std::int32_t value, std::int32_t limit) { return value >= -limit && value <= limit; }

void BuildAndStep() {
  static RecordingDrawingLayer drawing;
  platform::SeedRandom(Seed);
  const CreatedAtomMap created = TAtomMap::Create(ResX, ResY, drawing);
  if (created.map) {
    for (int step = 0; step < 3; ++step) created.map->Update();
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  // Every input starts from the defaults, so that a finding replays alone.
  static const Settings defaults;
  defaults.Restore();
  const std::vector<std::string> arguments = Arguments(data, size);
  ParseOptions(arguments);
  if ((Slow != 0 && Slow != 1) || (SaveOnExit != 0 && SaveOnExit != 1)) std::abort();
  if (IsSmall(ResX, 16) && IsSmall(ResY, 16) && IsSmall(Radius, 32)) BuildAndStep();
  return 0;
}
