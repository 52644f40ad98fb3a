/*
 * Gathers each bound on how much more memory this process can take: MemAvailable from
 * /proc/meminfo, the soft RLIMIT_AS and RLIMIT_DATA less the use shown in /proc/self/status, and
 * the cgroup v2 and v1 memory limits. A cgroup bound needs the hierarchy's mount point from
 * /proc/self/mounts and the process's group from /proc/self/cgroup. It then walks from that group
 * up to the hierarchy's root and keeps the smallest room. A source that cannot be read, or that
 * sets no limit, adds no bound rather than failing.
 */
#include "platform/memory_bounds.h"

#include <pthread.h>
#include <sys/resource.h>

#include <algorithm>
#include <charconv>
#include <fstream>
#include <sstream>
#include <string_view>
#include <vector>

namespace platform {
namespace {

using Bound = std::optional<std::uint64_t>;

std::optional<std::uint64_t> ParseBytes(std::string_view text) {
  std::uint64_t value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // No digits, as in "max" or an empty word, or a value beyond 64 bits, gives nothing; text after
  // the digits is ignored.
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
    // Skips lines that are too short or where the key is only the start of a longer name: key "Vm"
    // does not match "VmSize:".
    if (line.size() <= key.size() || line.compare(0, key.size(), key) != 0 || line[key.size()] != ':') continue;
    std::istringstream fields(line.substr(key.size() + 1));
    std::uint64_t kibibytes = 0;
    if (!(fields >> kibibytes)) return std::nullopt;
    // These files count kB as 1024 bytes: "MemAvailable: 2048 kB" gives 2097152.
    return kibibytes * 1024;
  }
  return std::nullopt;
}

// Clamped, so use above the limit gives 0 room rather than a wrapped huge value.
std::uint64_t RoomUnder(std::uint64_t limit, std::uint64_t used) { return limit > used ? limit - used : 0; }

Bound OneGroupsRoom(const std::filesystem::path& group, const CgroupMemoryFiles& files) {
  const std::optional<std::string> limitWord = FirstWord(group / files.limit);
  if (!limitWord) return std::nullopt;
  const Bound limit = ParseBytes(*limitWord);  // "max" sets none
  if (!limit) return std::nullopt;
  // A usage that cannot be read counts as zero, so the room is then the whole limit.
  const Bound usage = ParseBytes(FirstWord(group / files.usage).value_or(""));
  return RoomUnder(*limit, usage.value_or(0));
}

// Matches whole comma-separated entries only: "rw,memory" holds "memory" but not "mem"; an empty
// list holds nothing.
bool ListHolds(std::string_view list, std::string_view item) {
  while (!list.empty()) {
    const std::size_t comma = list.find(',');
    if (list.substr(0, comma) == item) return true;
    if (comma == std::string_view::npos) break;
    list.remove_prefix(comma + 1);
  }
  return false;
}

// A cgroup hierarchy that holds the memory controller: v2 holds all
// controllers in one; in v1 it is the "cgroup" mount whose options name it.
struct Hierarchy {
  const char* type;
  const char* controller;  // named in the mount's options and in /proc/self/cgroup; empty in v2
  CgroupMemoryFiles files;
};
constexpr Hierarchy kV2{"cgroup2", "", kCgroupV2Memory};
constexpr Hierarchy kV1{"cgroup", "memory", kCgroupV1Memory};

// Where the hierarchy is mounted, from /proc/self/mounts.
std::optional<std::filesystem::path> CgroupMount(const Hierarchy& hierarchy) {
  std::ifstream in("/proc/self/mounts");
  std::string device, mountPoint, type, options, rest;
  while (in >> device >> mountPoint >> type >> options && std::getline(in, rest)) {
    // v2 needs only the filesystem type; v1 also needs the memory controller among the mount
    // options.
    if (type == hierarchy.type && (*hierarchy.controller == '\0' || ListHolds(options, hierarchy.controller))) {
      return mountPoint;
    }
  }
  return std::nullopt;
}

// The process's group in the hierarchy, from its line "ID:CONTROLLERS:PATH" in
// /proc/self/cgroup: "0::PATH" in v2, one whose controllers name the memory
// controller in v1.
std::optional<std::string> CgroupOfThisProcess(const Hierarchy& hierarchy) {
  std::ifstream in("/proc/self/cgroup");
  std::string line;
  while (std::getline(in, line)) {
    const std::size_t first = line.find(':');
    const std::size_t second = line.find(':', first + 1);
    // Lines without two colons are skipped.
    if (first == std::string::npos || second == std::string::npos) continue;
    const std::string_view controllers = std::string_view(line).substr(first + 1, second - first - 1);
    // "0::/user.slice" gives first 1, second 2, empty controllers, so it is the v2 line and its
    // group is "/user.slice".
    const bool v2Line = line.compare(0, first, "0") == 0 && controllers.empty();
    if (*hierarchy.controller == '\0' ? v2Line : ListHolds(controllers, hierarchy.controller)) {
      return line.substr(second + 1);
    }
  }
  return std::nullopt;
}

Bound CgroupRoomOfThisProcess(const Hierarchy& hierarchy) {
  const std::optional<std::filesystem::path> root = CgroupMount(hierarchy);
  const std::optional<std::string> group = CgroupOfThisProcess(hierarchy);
  // Without both the mount and the group, this hierarchy adds no bound.
  if (!root || !group) return std::nullopt;
  return CgroupMemoryRoom(*root, *group, hierarchy.files);
}

void AddLimitBound(std::vector<MemoryBound>& bounds, int resource, std::string_view usedField, const std::string& name,
                   MemoryKind kind) {
  rlimit limit{};
  // An unreadable or unlimited soft limit adds no bound.
  if (getrlimit(resource, &limit) != 0 || limit.rlim_cur == RLIM_INFINITY) return;
  const std::uint64_t used = KibibyteField("/proc/self/status", usedField).value_or(0);
  // The name carries the soft limit in bytes; a missing usage field counts as zero use.
  bounds.push_back({name + " of " + std::to_string(limit.rlim_cur) + " bytes", kind, RoomUnder(limit.rlim_cur, used)});
}

Bound Least(Bound a, Bound b) {
  if (!a) return b;
  if (!b) return a;
  return std::min(*a, *b);
}

void AddBound(std::vector<MemoryBound>& bounds, Bound room, const std::string& name) {
  if (room) bounds.push_back({name, MemoryKind::kWritable, *room});
}

}  // namespace

std::optional<std::uint64_t> CgroupMemoryRoom(const std::filesystem::path& root, const std::string& group,
                                              const CgroupMemoryFiles& files) {
  Bound least;
  // relative_path drops the leading slash so that root / relative stays under root: "/a/b" visits
  // a/b, then a, then the root itself.
  std::filesystem::path relative = std::filesystem::path(group).relative_path();
  while (true) {
    // Least ignores groups without a limit and otherwise keeps the smaller room.
    least = Least(least, OneGroupsRoom(root / relative, files));
    if (relative.empty()) return least;
    relative = relative.parent_path();
  }
}

std::vector<MemoryBound> MemoryBounds() {
  std::vector<MemoryBound> bounds;
  AddBound(bounds, KibibyteField("/proc/meminfo", "MemAvailable"), "the memory the system has available (MemAvailable)");
  AddLimitBound(bounds, RLIMIT_AS, "VmSize", "its address-space limit (RLIMIT_AS)", MemoryKind::kAddressSpace);
  AddLimitBound(bounds, RLIMIT_DATA, "VmData", "its data limit (RLIMIT_DATA)", MemoryKind::kWritable);
  AddBound(bounds, CgroupRoomOfThisProcess(kV2), "the memory.max of its cgroup");
  // Both cgroup versions are tried, and each adds a bound only where its memory hierarchy and
  // group are found.
  AddBound(bounds, CgroupRoomOfThisProcess(kV1), "the memory.limit_in_bytes of its cgroup");
  return bounds;
}

std::uint64_t DefaultThreadStackBytes() {
  pthread_attr_t attributes;
  std::size_t stack = 0;
  std::size_t guard = 0;
  // Gives 0 when the default attributes cannot be read.
  if (pthread_getattr_default_np(&attributes) != 0) return 0;
  pthread_attr_getstacksize(&attributes, &stack);
  pthread_attr_getguardsize(&attributes, &guard);
  pthread_attr_destroy(&attributes);
  // The guard region is reserved address space as well, so it is added to the stack size.
  return stack + guard;
}

}  // namespace platform
