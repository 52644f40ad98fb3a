#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace platform {

// What a bound on a process's memory counts.
enum class MemoryKind {
  kAddressSpace,  // every mapping, touched or not: code, reserved heaps, stacks, shared images
  kWritable,      // the private memory that may be written: heaps and stacks
};

// One bound on the memory this process can still take, with its room left in bytes.
struct MemoryBound {
  std::string name;  // as a message names it, such as "its data limit (RLIMIT_DATA) of 419430400 bytes"
  MemoryKind kind;
  std::uint64_t room;
};

// Every bound that holds this process now: the memory the system has
// available (MemAvailable), the room left under the process's address-space
// and data limits (RLIMIT_AS, RLIMIT_DATA), and the room left under the
// memory limit of its cgroup and of every group above it, in cgroup v2
// (memory.max) and in v1 where its memory controller is mounted
// (memory.limit_in_bytes).
std::vector<MemoryBound> MemoryBounds();

// The files in which a cgroup shows its memory limit and its use.
struct CgroupMemoryFiles {
  const char* limit;
  const char* usage;
};
inline constexpr CgroupMemoryFiles kCgroupV2Memory{"memory.max", "memory.current"};
inline constexpr CgroupMemoryFiles kCgroupV1Memory{"memory.limit_in_bytes", "memory.usage_in_bytes"};

// The room left under the limit (less the use) of the cgroup whose path is
// `group` in a cgroup hierarchy mounted at `root`, and of every group above it
// up to the root: the least of them, or nothing when none of them sets a limit.
std::optional<std::uint64_t> CgroupMemoryRoom(const std::filesystem::path& root, const std::string& group,
                                              const CgroupMemoryFiles& files = kCgroupV2Memory);

// The address space a thread started without attributes reserves for its
// stack, its guard page included.
std::uint64_t DefaultThreadStackBytes();

}  // namespace platform
