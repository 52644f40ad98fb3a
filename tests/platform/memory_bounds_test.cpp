#include "platform/memory_bounds.h"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <limits>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "tests/support/scratch_folder.h"

namespace {

constexpr std::uint64_t kMebibyte = std::uint64_t{1} << 20;

// The value of a line "Key:   123 kB" of a /proc file, in bytes, or nothing.
std::optional<std::uint64_t> ProcField(const char* file, const std::string& key) {
  std::ifstream in(file);
  std::string line;
  while (std::getline(in, line)) {
    std::istringstream fields(line);
    std::string name;
    std::uint64_t kibibytes = 0;
    if (fields >> name >> kibibytes && name == key + ":") return kibibytes * 1024;
  }
  return std::nullopt;
}

// The least room of MemoryBounds: the most memory this process can still take.
std::uint64_t LeastRoom() {
  std::uint64_t least = std::numeric_limits<std::uint64_t>::max();
  for (const platform::MemoryBound& bound : platform::MemoryBounds()) least = std::min(least, bound.room);
  return least;
}

// LeastRoom in a child process that sets the resource limit to what
// it already uses of it (as the status field shows) and `room` more; nothing
// when the child cannot.
std::optional<std::uint64_t> FigureUnderLimit(int resource, const std::string& usedField, std::uint64_t room) {
  int pipeEnds[2];
  if (pipe(pipeEnds) != 0) return std::nullopt;
  const pid_t child = fork();
  if (child == 0) {
    const std::optional<std::uint64_t> used = ProcField("/proc/self/status", usedField);
    const rlimit limit{used.value_or(0) + room, RLIM_INFINITY};
    if (!used || setrlimit(resource, &limit) != 0) _exit(1);
    const std::uint64_t figure = LeastRoom();
    _exit(write(pipeEnds[1], &figure, sizeof figure) == sizeof figure ? 0 : 1);
  }
  close(pipeEnds[1]);
  std::uint64_t figure = 0;
  const bool received = read(pipeEnds[0], &figure, sizeof figure) == sizeof figure;
  close(pipeEnds[0]);
  int status = 0;
  waitpid(child, &status, 0);
  if (!received || !WIFEXITED(status) || WEXITSTATUS(status) != 0) return std::nullopt;
  return figure;
}

TEST(MemoryBoundsRoomTest, IsNoMoreThanTheRoomLeftUnderTheProcessLimits) {
  struct Case {
    int resource;
    std::string usedField;
  };
  const std::vector<Case> cases = {{RLIMIT_AS, "VmSize"}, {RLIMIT_DATA, "VmData"}};
  const std::uint64_t room = 64 * kMebibyte;
  for (const Case& c : cases) {
    const std::optional<std::uint64_t> figure = FigureUnderLimit(c.resource, c.usedField, room);
    ASSERT_NE(figure, std::nullopt) << "the child could not set its limit under " << c.usedField;
    EXPECT_LE(*figure, room) << c.usedField;
    // What the figure's own reading takes comes off the room, and no more.
    EXPECT_GE(*figure, room - 8 * kMebibyte) << c.usedField;
  }
}

TEST(MemoryBoundsRoomTest, IsNoMoreThanTheMemoryTheSystemHasAvailable) {
  const std::optional<std::uint64_t> availableBefore = ProcField("/proc/meminfo", "MemAvailable");
  const std::uint64_t figure = LeastRoom();
  const std::optional<std::uint64_t> availableAfter = ProcField("/proc/meminfo", "MemAvailable");
  ASSERT_TRUE(availableBefore && availableAfter) << "no MemAvailable in /proc/meminfo";
  // Other processes take and give back memory meanwhile.
  EXPECT_LE(figure, std::max(*availableBefore, *availableAfter) + 64 * kMebibyte);
}

// Whether, in a child process that sets the resource limit to what it
// already uses of it (as the status field shows) and 1 GiB more, MemoryBounds
// holds one bound of the name given followed by the limit, and of that kind.
bool ChildFindsBound(int resource, const std::string& usedField, const std::string& name, platform::MemoryKind kind) {
  const pid_t child = fork();
  if (child == 0) {
    const std::optional<std::uint64_t> used = ProcField("/proc/self/status", usedField);
    const rlimit limit{used.value_or(0) + 1024 * kMebibyte, RLIM_INFINITY};
    if (!used || setrlimit(resource, &limit) != 0) _exit(2);
    const std::string limitName = name + " of " + std::to_string(limit.rlim_cur) + " bytes";
    const std::vector<platform::MemoryBound> bounds = platform::MemoryBounds();
    const auto found = std::count_if(bounds.begin(), bounds.end(), [&](const platform::MemoryBound& bound) {
      return bound.name == limitName && bound.kind == kind && bound.room <= 1024 * kMebibyte;
    });
    _exit(found == 1 ? 0 : 1);
  }
  int status = 0;
  waitpid(child, &status, 0);
  return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

TEST(MemoryBoundsTest, NameEachProcessLimitWithItsValueAndWhatItCounts) {
  EXPECT_TRUE(ChildFindsBound(RLIMIT_AS, "VmSize", "its address-space limit (RLIMIT_AS)",
                              platform::MemoryKind::kAddressSpace));
  EXPECT_TRUE(ChildFindsBound(RLIMIT_DATA, "VmData", "its data limit (RLIMIT_DATA)", platform::MemoryKind::kWritable));
}

// Cgroups as folders of memory.max and memory.current files in a scratch
// folder, the hierarchy's root included.
class CgroupMemoryRoomTest : public testing::Test {
 protected:
  void Group(const std::string& path, const std::string& max, const std::string& current,
             const platform::CgroupMemoryFiles& files = platform::kCgroupV2Memory) {
    const std::filesystem::path folder = root_ / std::filesystem::path(path).relative_path();
    std::filesystem::create_directories(folder);
    if (!max.empty()) ScratchFolder::WriteFile(folder / files.limit, max + "\n");
    if (!current.empty()) ScratchFolder::WriteFile(folder / files.usage, current + "\n");
  }

  std::optional<std::uint64_t> Room(const std::string& group,
                                    const platform::CgroupMemoryFiles& files = platform::kCgroupV2Memory) {
    return platform::CgroupMemoryRoom(root_, group, files);
  }

  ScratchFolder scratch_;
  std::filesystem::path root_ = std::filesystem::current_path();
};

TEST_F(CgroupMemoryRoomTest, IsTheLeastRoomUnderTheGroupAndTheGroupsAboveIt) {
  Group("/", "", "");
  Group("/unlimited", "max", "5000");
  Group("/user", "10000", "4000");
  Group("/user/session", "max", "1000");
  Group("/user/session/app", "8000", "1500");
  Group("/user/tight", "2000", "1900");
  Group("/user/over", "2000", "2500");
  Group("/user/fresh", "7000", "");
  EXPECT_EQ(Room("/"), std::nullopt);
  EXPECT_EQ(Room("/unlimited"), std::nullopt);
  EXPECT_EQ(Room("/absent"), std::nullopt);
  EXPECT_EQ(Room("/user"), 6000u);
  EXPECT_EQ(Room("/user/session"), 6000u) << "the group above bounds it";
  EXPECT_EQ(Room("/user/session/app"), 6000u) << "the group two above bounds it";
  EXPECT_EQ(Room("/user/tight"), 100u) << "its own limit is the tighter";
  EXPECT_EQ(Room("/user/over"), 0u) << "more in use than its limit";
  EXPECT_EQ(Room("/user/fresh"), 6000u);
  Group("/", "3000", "2000");
  EXPECT_EQ(Room("/user/session/app"), 1000u) << "a limit on the hierarchy's root counts too";
}

// In cgroup v1 the memory controller's limit and use are in files of other
// names, and a group without a limit shows the largest one.
TEST_F(CgroupMemoryRoomTest, ReadsCgroupV1sLimitAndUse) {
  const platform::CgroupMemoryFiles& v1 = platform::kCgroupV1Memory;
  Group("/", "9223372036854771712", "1787867136", v1);
  Group("/process_api", "", "", v1);
  Group("/process_api/run", "419430400", "104857600", v1);
  Group("/process_api/run/step", "9223372036854771712", "4096", v1);
  Group("/process_api/v2", "1000", "10");
  EXPECT_EQ(Room("/process_api/run", v1), 314572800u);
  EXPECT_EQ(Room("/process_api/run/step", v1), 314572800u) << "the group above bounds it";
  EXPECT_EQ(Room("/process_api/v2", v1), 9223372036854771712u - 1787867136u) << "v2's files are not v1's";
  EXPECT_EQ(Room("/process_api/v2"), 990u);
}

}  // namespace
