// The shipped level records against the difficulty curve we aim for, with
// the player model on the swipe arrow: an average player (skill 0.5) wins
// most of Easy, about half of Medium and few of Hard; a good one (0.9) wins
// Easy and Medium almost always; each level is harder than the one before
// within its difficulty; the clock decides a match only rarely. Four seeds
// keep it quick, so each band is wide; `cuptoss --sim` gives the table.
#include <gtest/gtest.h>

#include "app/Simulation.h"

namespace {

using game::DifficultyLevel;

constexpr std::uint64_t kSeeds = 4;

struct Band {
  DifficultyLevel difficulty;
  int level;
  double averageLow, averageHigh;  // win rate at skill 0.5
  double goodLow;                  // win rate at skill 0.9
};

constexpr Band kCurve[] = {
    {DifficultyLevel::Easy, 1, 0.75, 1, 0.75},     {DifficultyLevel::Easy, 2, 0.75, 1, 0.75},
    {DifficultyLevel::Easy, 3, 0.75, 1, 0.75},     {DifficultyLevel::Easy, 4, 0.5, 1, 0.75},
    {DifficultyLevel::Easy, 5, 0.25, 1, 0.75},     {DifficultyLevel::Medium, 1, 0.5, 1, 0.75},
    {DifficultyLevel::Medium, 2, 0.5, 1, 0.75},    {DifficultyLevel::Medium, 3, 0.25, 0.75, 0.75},
    {DifficultyLevel::Medium, 4, 0.25, 0.75, 0.75}, {DifficultyLevel::Medium, 5, 0.25, 0.75, 0.75},
    {DifficultyLevel::Hard, 1, 0, 0.75, 0.5},      {DifficultyLevel::Hard, 2, 0, 0.75, 0.5},
    {DifficultyLevel::Hard, 3, 0, 0.25, 0.5},      {DifficultyLevel::Hard, 4, 0, 0.25, 0},
    {DifficultyLevel::Hard, 5, 0, 0.25, 0},
};

constexpr double kTimeOutsAtMost = 0.1;

}  // namespace

TEST(LevelBandsTest, EveryShippedLevelStaysInsideItsBand) {
  app::SimPlan plan;
  for (const Band& band : kCurve) plan.levels.push_back({band.difficulty, band.level});
  plan.skills = {0.5f, 0.9f};
  plan.seeds = kSeeds;
  plan.workers = 4;
  engine::RuntimeConfig config;
  config.resourceRoot = std::filesystem::path(CUPTOSS_SOURCE_ASSETS) / "Resources";
  const app::SimOutcome outcome = app::simulate(plan, config);
  ASSERT_TRUE(outcome.failures.empty()) << outcome.failures.front();
  ASSERT_EQ(outcome.rows.size(), 2 * std::size(kCurve));

  int winsBefore = 0;
  for (std::size_t i = 0; i < std::size(kCurve); ++i) {
    const Band& band = kCurve[i];
    const app::SimRow& average = outcome.rows[2 * i];
    const app::SimRow& good = outcome.rows[2 * i + 1];
    const std::string name = std::string(game::DifficultyLevelName(band.difficulty)) + " " + std::to_string(band.level);
    EXPECT_GE(average.winRate(), band.averageLow) << name;
    EXPECT_LE(average.winRate(), band.averageHigh) << name;
    EXPECT_GE(good.winRate(), band.goodLow) << name;
    EXPECT_LE(average.timeOutShare(), kTimeOutsAtMost) << name;
    EXPECT_LE(good.timeOutShare(), kTimeOutsAtMost) << name;
    // Harder level by level, give or take one match of the few played.
    if (band.level > 1) {
      EXPECT_LE(average.wins, winsBefore + 1) << name;
    }
    winsBefore = average.wins;
  }
}
