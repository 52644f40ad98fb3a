#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

namespace platform {

// The most memory this process can still take, in bytes, before an allocation
// fails or the system would have to take memory from elsewhere: the least of
// the memory the system has available (MemAvailable), the room left under the
// process's address-space and data limits (RLIMIT_AS, RLIMIT_DATA) and the
// room left under the memory.max of its cgroup (v2) and of every group above
// it. The largest value when none of them sets a bound.
std::uint64_t MemoryWithinReach();

// The room left under memory.max (less memory.current) of the cgroup whose
// path is `group` in a cgroup v2 hierarchy mounted at `root`, and of every
// group above it up to the root: the least of them, or nothing when none of
// them sets a limit.
std::optional<std::uint64_t> CgroupMemoryRoom(const std::filesystem::path& root, const std::string& group);

}  // namespace platform
