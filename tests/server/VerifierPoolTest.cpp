// The replay checkers: one checker process plays checks one after another
// with the verdicts of fresh ones, and one lost between checks is replaced.
#include <gtest/gtest.h>

#include <signal.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <thread>

#include "server/RecordedMatch.h"
#include "server/VerifierPool.h"
#include "support/TempFolder.h"

namespace {

// The processes that `parent` started, as /proc lists them.
std::vector<pid_t> childrenOf(pid_t parent) {
  // The kernel lists children by the thread that started them; this reads the main thread's list,
  // and a process that is gone gives an empty vector.
  std::ifstream listed("/proc/" + std::to_string(parent) + "/task/" + std::to_string(parent) + "/children");
  std::vector<pid_t> found;
  for (pid_t child = 0; listed >> child;) found.push_back(child);
  return found;
}

// Dead and not yet waited for by its parent.
bool zombie(pid_t process) {
  std::ifstream stat("/proc/" + std::to_string(process) + "/stat");
  std::string pid, name, state;
  // The state is the third word as long as the process name has no space; for a process that is
  // gone it stays empty, which is not a zombie.
  stat >> pid >> name >> state;
  return state == "Z";
}

TEST(VerifierPoolTest, OneCheckerPlaysChecksInTurnAsFreshOnesWouldAndOneLostBetweenChecksIsReplaced) {
  testing_support::TempFolder folder;
  const auto resources = std::filesystem::path(CUPTOSS_SOURCE_ASSETS) / "Resources";
  server::VerifierPool pool(1, resources, folder.path() / "checks", server::VerifierLimits{});
  const auto seven = testing_support::recordMatch(folder.path() / "seven", "Easy:1", 7);
  const auto eight = testing_support::recordMatch(folder.path() / "eight", "Easy:1", 8);
  // A refused check scores 0, so only a positive score tells the two verdicts apart.
  ASSERT_GT(seven.score, 0);
  ASSERT_GT(eight.score, 0);
  // Refusals come from a claim one point too high and from a replay paired with the other seed.
  // Accepted checks follow them, so state left over from a refusal would show.
  const struct {
    const testing_support::RecordedMatch& match;
    long long seed;
    long long claimed;
    bool accepted;
  } checks[] = {
      {seven, 7, seven.score, true},  {eight, 8, eight.score + 1, false}, {eight, 8, eight.score, true},
      {seven, 8, seven.score, false}, {seven, 7, seven.score, true},
  };
  const auto verifyAll = [&](const char* round) {
    for (const auto& c : checks) {
      const auto verdict = pool.verify(c.match.replay, {"Easy", 1, "swipe", c.seed, c.claimed});
      // Returns from the lambda only; the test body goes on after it.
      ASSERT_TRUE(verdict) << round;
      EXPECT_EQ(verdict->accepted, c.accepted) << round << " seed " << c.seed << ": " << verdict->reason;
      EXPECT_EQ(verdict->score, c.accepted ? c.claimed : 0) << round;
    }
  };
  verifyAll("first checker");

  // The pool's one worker is this process's child, and the checker is the worker's child.
  const auto workers = childrenOf(getpid());
  ASSERT_EQ(workers.size(), 1u);
  const auto checkers = childrenOf(workers[0]);
  ASSERT_EQ(checkers.size(), 1u) << "one checker served every check";
  kill(checkers[0], SIGKILL);
  // The signal may take effect after kill returns, so this waits up to 5 seconds for the checker
  // to be dead before the next round begins.
  for (int poll = 0; poll < 500 && !zombie(checkers[0]); ++poll)
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  verifyAll("second checker");
  EXPECT_NE(childrenOf(workers[0]), checkers);
}

}  // namespace
