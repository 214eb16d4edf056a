// The shipped level records against the difficulty curve we aim for. With
// the swipe arrow an average player (skill 0.5) wins most of Easy, about half
// of Medium and few of Hard, a good one (0.9) wins Easy and Medium almost
// always, each level is harder than the one before within its difficulty, and
// the clock decides a match only rarely. The human profiles climb the same
// ladder without a step back and without a wall; on the aim bars, which
// forgive a tap more than the swipe forgives a lift, a beginner still loses
// most of the last two Hard levels. Four seeds keep it quick, so each band is
// wide; `cuptoss --sim` gives the table.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/Simulation.h"
#include "game/player/HumanProfile.h"

namespace {

using game::DifficultyLevel;

constexpr std::uint64_t kSeeds = 4;
constexpr std::uint64_t kLadderSeeds = 8;
constexpr std::uint64_t kLastLevelSeeds = 24;
constexpr double kTimeOutsAtMost = 0.1;

struct Band {
  DifficultyLevel difficulty;
  int level;
  double averageLow, averageHigh;  // win rate at skill 0.5
  double goodLow;                  // win rate at skill 0.9
};

constexpr Band kCurve[] = {
    {DifficultyLevel::Easy, 1, 0.75, 1, 0.75},   {DifficultyLevel::Easy, 2, 0.75, 1, 0.75},
    {DifficultyLevel::Easy, 3, 0.5, 1, 0.75},    {DifficultyLevel::Easy, 4, 0.5, 1, 0.75},
    {DifficultyLevel::Easy, 5, 0.25, 1, 0.75},   {DifficultyLevel::Medium, 1, 0.5, 1, 0.75},
    {DifficultyLevel::Medium, 2, 0.25, 1, 0.75}, {DifficultyLevel::Medium, 3, 0, 0.75, 0.75},
    {DifficultyLevel::Medium, 4, 0, 0.75, 0.75}, {DifficultyLevel::Medium, 5, 0, 0.5, 0.75},
    {DifficultyLevel::Hard, 1, 0, 0.75, 0},      {DifficultyLevel::Hard, 2, 0, 0.75, 0},
    {DifficultyLevel::Hard, 3, 0, 0.5, 0},       {DifficultyLevel::Hard, 4, 0, 0.25, 0},
    {DifficultyLevel::Hard, 5, 0, 0.25, 0},
};

// Win rate at skill 0.5 over all five levels of a difficulty.
struct Share {
  DifficultyLevel difficulty;
  double low, high;
};
constexpr Share kDifficultyShares[] = {
    {DifficultyLevel::Easy, 0.75, 1}, {DifficultyLevel::Medium, 0.3, 0.7}, {DifficultyLevel::Hard, 0, 0.4}};

app::SimOutcome simulate(app::SimPlan plan, std::uint64_t seeds = kSeeds) {
  plan.seeds = seeds;
  plan.workers = 4;
  engine::RuntimeConfig config;
  config.resourceRoot = std::filesystem::path(CUPTOSS_SOURCE_ASSETS) / "Resources";
  return app::simulate(plan, config);
}

std::string nameOf(const app::SimRow& row) {
  return std::string(game::DifficultyLevelName(row.play.difficulty)) + " " + std::to_string(row.play.level) +
         (row.human.empty() ? " at skill " + std::to_string(row.skill) : " for the " + row.human + " profile");
}

}  // namespace

TEST(LevelBandsTest, EveryShippedLevelStaysInsideItsBandWithTheSwipeArrow) {
  app::SimPlan plan;
  for (const Band& band : kCurve) plan.levels.push_back({band.difficulty, band.level});
  plan.skills = {0.5f, 0.9f};
  const app::SimOutcome outcome = simulate(plan);
  ASSERT_TRUE(outcome.failures.empty()) << outcome.failures.front();
  ASSERT_EQ(outcome.rows.size(), 2 * std::size(kCurve));

  int winsBefore = 0;
  for (std::size_t i = 0; i < std::size(kCurve); ++i) {
    const Band& band = kCurve[i];
    const app::SimRow& average = outcome.rows[2 * i];
    const app::SimRow& good = outcome.rows[2 * i + 1];
    EXPECT_GE(average.winRate(), band.averageLow) << nameOf(average);
    EXPECT_LE(average.winRate(), band.averageHigh) << nameOf(average);
    EXPECT_GE(good.winRate(), band.goodLow) << nameOf(good);
    EXPECT_LE(average.timeOutShare(), kTimeOutsAtMost) << nameOf(average);
    EXPECT_LE(good.timeOutShare(), kTimeOutsAtMost) << nameOf(good);
    // Harder level by level, give or take one match of the few played.
    if (band.level > 1) {
      EXPECT_LE(average.wins, winsBefore + 1) << nameOf(average);
    }
    winsBefore = average.wins;
  }
  for (const Share& share : kDifficultyShares) {
    int wins = 0, matches = 0;
    for (std::size_t i = 0; i < std::size(kCurve); ++i) {
      if (kCurve[i].difficulty != share.difficulty) continue;
      wins += outcome.rows[2 * i].wins;
      matches += outcome.rows[2 * i].matches;
    }
    const double rate = static_cast<double>(wins) / matches;
    EXPECT_GE(rate, share.low) << game::DifficultyLevelName(share.difficulty);
    EXPECT_LE(rate, share.high) << game::DifficultyLevelName(share.difficulty);
  }
}

TEST(LevelBandsTest, OnTheAimBarsABeginnerRarelyWinsTheLastHardLevelsAndAnExpertOften) {
  app::SimPlan plan;
  plan.levels = {{DifficultyLevel::Hard, 4}, {DifficultyLevel::Hard, 5}};
  plan.humans = {"beginner", "expert"};
  plan.controlMode = 2;
  const app::SimOutcome outcome = simulate(plan);
  ASSERT_TRUE(outcome.failures.empty()) << outcome.failures.front();
  ASSERT_EQ(outcome.rows.size(), 4u);
  const int beginner = outcome.rows[0].wins + outcome.rows[2].wins;
  const int expert = outcome.rows[1].wins + outcome.rows[3].wins;
  const int matches = outcome.rows[0].matches + outcome.rows[2].matches;
  EXPECT_LE(beginner, matches / 4);
  EXPECT_GE(expert, matches / 2);
  for (const app::SimRow& row : outcome.rows) EXPECT_LE(row.timeOutShare(), kTimeOutsAtMost) << nameOf(row);
}

// The ladder as people climb it with the swipe arrow: no level easier than
// the one before it, Medium's last included against Hard's first; none
// that every profile loses; each profile better than the one below it.
TEST(LevelBandsTest, ForPeopleEveryShippedLevelIsNoEasierThanTheOneBefore) {
  app::SimPlan plan;
  for (const Band& band : kCurve) plan.levels.push_back({band.difficulty, band.level});
  for (const game::HumanProfile& profile : game::humanProfiles()) plan.humans.emplace_back(profile.name);
  const std::size_t profiles = plan.humans.size();
  const app::SimOutcome outcome = simulate(plan, kLadderSeeds);
  ASSERT_TRUE(outcome.failures.empty()) << outcome.failures.front();
  ASSERT_EQ(outcome.rows.size(), profiles * std::size(kCurve));
  const int matches = static_cast<int>(kLadderSeeds * profiles);

  std::vector<int> profileWins(profiles);
  int winsBefore = matches;
  for (std::size_t i = 0; i < std::size(kCurve); ++i) {
    int wins = 0;
    for (std::size_t p = 0; p < profiles; ++p) {
      const app::SimRow& row = outcome.rows[i * profiles + p];
      wins += row.wins;
      profileWins[p] += row.wins;
      EXPECT_LE(row.timeOutShare(), kTimeOutsAtMost) << nameOf(row);
    }
    const std::string level =
        std::string(game::DifficultyLevelName(kCurve[i].difficulty)) + " " + std::to_string(kCurve[i].level);
    // Give or take a tenth of the few matches played.
    EXPECT_LE(wins, winsBefore + matches / 10) << level;
    EXPECT_GE(wins, 1) << level << " is a wall";
    winsBefore = wins;
  }
  for (std::size_t p = 1; p < profiles; ++p) EXPECT_LE(profileWins[p - 1], profileWins[p]) << plan.humans[p];
}

// The last level is the expert's: won sometimes by them, rarely by an average player.
TEST(LevelBandsTest, TheLastHardLevelIsWonSometimesByAnExpertAndRarelyByAnAveragePlayer) {
  app::SimPlan plan;
  plan.levels = {{DifficultyLevel::Hard, 5}};
  plan.humans = {"average", "expert"};
  const app::SimOutcome outcome = simulate(plan, kLastLevelSeeds);
  ASSERT_TRUE(outcome.failures.empty()) << outcome.failures.front();
  ASSERT_EQ(outcome.rows.size(), 2u);
  EXPECT_LE(outcome.rows[0].winRate(), 0.1);
  EXPECT_GE(outcome.rows[1].winRate(), 0.05);
  EXPECT_LE(outcome.rows[1].winRate(), 0.5);
}
