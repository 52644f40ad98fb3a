#include "platform/memory.h"

#include <sys/resource.h>

#include <algorithm>
#include <charconv>
#include <fstream>
#include <limits>
#include <sstream>
#include <string_view>

namespace platform {
namespace {

using Bound = std::optional<std::uint64_t>;

std::optional<std::uint64_t> ParseBytes(std::string_view text) {
  std::uint64_t value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end == text.data()) return std::nullopt;
  return value;
}

// The first word of the file, or nothing when it cannot be read.
std::optional<std::string> FirstWord(const std::filesystem::path& file) {
  std::ifstream in(file);
  std::string word;
  if (!(in >> word)) return std::nullopt;
  return word;
}

// The value of a line "Key:   123 kB" of /proc/meminfo or /proc/self/status, in bytes.
Bound KibibyteField(const char* file, std::string_view key) {
  std::ifstream in(file);
  std::string line;
  while (std::getline(in, line)) {
    if (line.size() <= key.size() || line.compare(0, key.size(), key) != 0 || line[key.size()] != ':') continue;
    std::istringstream fields(line.substr(key.size() + 1));
    std::uint64_t kibibytes = 0;
    if (!(fields >> kibibytes)) return std::nullopt;
    return kibibytes * 1024;
  }
  return std::nullopt;
}

std::uint64_t RoomUnder(std::uint64_t limit, std::uint64_t used) { return limit > used ? limit - used : 0; }

// The room under a resource limit, given the field of /proc/self/status that
// shows what the process already uses of it.
Bound RoomUnderLimit(int resource, std::string_view usedField) {
  rlimit limit{};
  if (getrlimit(resource, &limit) != 0 || limit.rlim_cur == RLIM_INFINITY) return std::nullopt;
  return RoomUnder(limit.rlim_cur, KibibyteField("/proc/self/status", usedField).value_or(0));
}

Bound OneGroupsRoom(const std::filesystem::path& group) {
  const std::optional<std::string> max = FirstWord(group / "memory.max");
  if (!max) return std::nullopt;
  const Bound limit = ParseBytes(*max);  // "max" sets none
  if (!limit) return std::nullopt;
  const Bound current = ParseBytes(FirstWord(group / "memory.current").value_or(""));
  return RoomUnder(*limit, current.value_or(0));
}

// Where the cgroup v2 hierarchy is mounted, from /proc/self/mounts.
std::optional<std::filesystem::path> CgroupMount() {
  std::ifstream in("/proc/self/mounts");
  std::string device, mountPoint, type, rest;
  while (in >> device >> mountPoint >> type && std::getline(in, rest)) {
    if (type == "cgroup2") return mountPoint;
  }
  return std::nullopt;
}

// The process's group in the cgroup v2 hierarchy, from its line "0::PATH" in /proc/self/cgroup.
std::optional<std::string> CgroupOfThisProcess() {
  std::ifstream in("/proc/self/cgroup");
  std::string line;
  while (std::getline(in, line)) {
    if (line.starts_with("0::")) return line.substr(3);
  }
  return std::nullopt;
}

Bound CgroupRoomOfThisProcess() {
  const std::optional<std::filesystem::path> root = CgroupMount();
  const std::optional<std::string> group = CgroupOfThisProcess();
  if (!root || !group) return std::nullopt;
  return CgroupMemoryRoom(*root, *group);
}

Bound Least(Bound a, Bound b) {
  if (!a) return b;
  if (!b) return a;
  return std::min(*a, *b);
}

}  // namespace

std::optional<std::uint64_t> CgroupMemoryRoom(const std::filesystem::path& root, const std::string& group) {
  Bound least;
  std::filesystem::path relative = std::filesystem::path(group).relative_path();
  while (true) {
    least = Least(least, OneGroupsRoom(root / relative));
    if (relative.empty()) return least;
    relative = relative.parent_path();
  }
}

std::uint64_t MemoryWithinReach() {
  Bound least = KibibyteField("/proc/meminfo", "MemAvailable");
  least = Least(least, RoomUnderLimit(RLIMIT_AS, "VmSize"));
  least = Least(least, RoomUnderLimit(RLIMIT_DATA, "VmData"));
  least = Least(least, CgroupRoomOfThisProcess());
  return least.value_or(std::numeric_limits<std::uint64_t>::max());
}

}  // namespace platform
