/*
 * Runs a ThreadTeam of 1, 2, 3 and 8 members and checks its round protocol. Run calls the given
 * function once for each member index, member 0 on the caller's thread and each other member on
 * its own, and returns only when all are done. WaitForAll within a round acts as a barrier, so
 * writes made before it are seen by every member after it.
 */
#include "pattern/thread_team.h"

#include <gtest/gtest.h>

#include <chrono>
#include <set>
#include <string>
#include <thread>
#include <vector>

namespace {

using std::chrono::milliseconds;

class ThreadTeamTest : public testing::TestWithParam<int> {};

// Each member's share in every round, once, and member 0 on the caller's thread.
TEST_P(ThreadTeamTest, EveryMemberRunsItsShareOnceARound) {
  ThreadTeam team(GetParam());
  ASSERT_EQ(team.Size(), GetParam());
  constexpr int kRounds = 200;
  // Each member writes only its own slot, so the vectors need no lock; the checks after the loop
  // rely on Run's return ordering those writes before the caller's reads.
  std::vector<int> runs(static_cast<std::size_t>(team.Size()), 0);
  std::vector<std::thread::id> threads(runs.size());
  for (int round = 0; round < kRounds; ++round) {
    team.Run([&](int member) {
      ++runs.at(static_cast<std::size_t>(member));
      threads.at(static_cast<std::size_t>(member)) = std::this_thread::get_id();
    });
  }
  EXPECT_EQ(runs, std::vector<int>(runs.size(), kRounds));
  EXPECT_EQ(threads.front(), std::this_thread::get_id());
  // The ids come from the last round; distinct ids show that no two members shared a thread in it.
  EXPECT_EQ(std::set<std::thread::id>(threads.begin(), threads.end()).size(), threads.size()) << "a thread each";
}

// A slow last member: the others wait for it at WaitForAll, and Run waits for
// everyone's end. Plain writes, seen through the team's handoffs alone.
TEST_P(ThreadTeamTest, MembersMeetAtWaitForAllAndRunReturnsWhenAllAreDone) {
  ThreadTeam team(GetParam());
  const auto members = static_cast<std::size_t>(team.Size());
  std::vector<int> before(members, -1), after(members, -1);
  std::vector<int> missedBefore(members, 0);
  for (int round = 0; round < 5; ++round) {
    team.Run([&](int member) {
      const auto self = static_cast<std::size_t>(member);
      const bool last = self + 1 == members;
      // Delaying the last member makes the others reach WaitForAll first; had the barrier let them
      // through early, its slot of before would still hold the previous round, or -1 in round 0.
      if (last) std::this_thread::sleep_for(milliseconds(10));
      before[self] = round;
      team.WaitForAll();
      for (int seen : before) missedBefore[self] += seen != round;
      // A second delay makes the last member finish well after the others, so a Run returning
      // early would leave its after slot stale at the check below.
      if (last) std::this_thread::sleep_for(milliseconds(10));
      after[self] = round;
    });
    EXPECT_EQ(after, std::vector<int>(members, round)) << "round " << round;
  }
  EXPECT_EQ(missedBefore, std::vector<int>(members, 0));
}

// The name generator turns each parameter into a test name such as 8Members.
INSTANTIATE_TEST_SUITE_P(Sizes, ThreadTeamTest, testing::Values(1, 2, 3, 8),
                         [](const testing::TestParamInfo<int>& info) { return std::to_string(info.param) + "Members"; });

}  // namespace
