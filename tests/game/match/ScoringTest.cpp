/*
 * Checks how a player's hits turn into points. The scoring calls are tried alone first: the award
 * for a given combo, then the count-up that adds an award to the total. Real throws follow, in
 * which a landing changes the combo in ModelControl, the match's RoundScore and the label texts.
 * Timed label events recorded by the fixture show when each text changed.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/flight/ThrowTest.h"
#include "game/model/ModelControl.h"
#include "game/services/GPGSIds.h"
#include "game/ui/UIPlayViewController.h"

using game::DifficultyLevel;
using game::ModelControl;

class ScoringTest : public game_testing::ThrowTest {
 protected:
  // The texts a label took, in order, with their game times.
  std::vector<TimedEvent> labelChanges(const std::string& label) const {
    std::vector<TimedEvent> changes;
    // The space after the name keeps out labels whose longer name merely begins with this one.
    for (const TimedEvent& event : timed)
      if (event.kind == "label" && event.detail.starts_with(label + " ")) changes.push_back(event);
    return changes;
  }

  // The player's throw at `aim`, then steps until he may throw again: a
  // fresh ball in his hand.
  void throwAndWaitForTurn(engine::Vec3 aim) {
    const engine::SceneObject* thrown = player().ballController.object();
    player().ThrowBall(aim);
    // The hand may be empty between two balls, so the controller is tested before its object is
    // compared.
    EXPECT_TRUE(stepUntil([&] { return player().ballController && player().ballController.object() != thrown; }, 15.0));
  }
  engine::Vec3 cup(int index) { return racks().listNumberSet[static_cast<std::size_t>(index)]; }
};

TEST_F(ScoringTest, TheAwardIs100AndDoublesWithEveryHitInARow) {
  startMatch(DifficultyLevel::Easy, 1);
  const struct {
    int combo;
    int award;
  } cases[] = {{-1, 100}, {0, 100},  {1, 100},  {2, 200},    {3, 400},
               {4, 800},  {5, 1600}, {6, 3200}, {10, 51200}, {15, 1638400}};
  // From a combo of 1 upwards the award is 100 * 2^(combo - 1), so 5 gives 100 * 16 = 1600. Lower
  // values still give 100.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.combo);
    EXPECT_EQ(match().GetscoreBonus(c.combo), c.award);
    EXPECT_EQ(logLines().back(), std::to_string(c.combo));
  }
}

TEST_F(ScoringTest, TheTotalCountsUpIn20StepsOver095SecondsAndTheMatchKeepsThePointsAtTheLast) {
  ModelControl::score = 1700;
  startMatch(DifficultyLevel::Easy, 3);
  match().RoundScore = 300;
  // Texts set while the match started are counted here and dropped below, leaving just those of
  // the count-up.
  const std::size_t before = labelChanges("Score").size();
  const double started = now();
  match().SetScore();
  EXPECT_EQ(match().RoundScore, 300.0f) << "not before the last step";
  stepSeconds(1.2);

  std::vector<TimedEvent> changes = labelChanges("Score");
  changes.erase(changes.begin(), changes.begin() + static_cast<std::ptrdiff_t>(before));
  ASSERT_EQ(changes.size(), 20u);
  // The total starts at 1700 + 300 = 2000 and the award is 100, so each of the 20 steps adds 5.
  for (std::size_t step = 0; step < changes.size(); ++step)
    EXPECT_EQ(changes[step].detail, "Score " + std::to_string(2005 + 5 * step));
  EXPECT_EQ(changes.front().time, started) << "the first change at once";
  EXPECT_NEAR(changes.back().time - started, 0.95, 1.0 / 60.0 + 1e-6);
  EXPECT_EQ(match().RoundScore, 400.0f);
  EXPECT_EQ(match().Score->text(), "2100");
}

TEST_F(ScoringTest, AMissBetweenTwoHitsScoresBoth100WithoutACaption) {
  startMatch(DifficultyLevel::Easy, 3);  // two drinks do not knock him out here
  throwAndWaitForTurn(cup(0));
  EXPECT_EQ(match().RoundScore, 100.0f);
  throwAndWaitForTurn(racks().listRandomPoint[0]);
  EXPECT_EQ(ModelControl::AccumulatePoints, 0);
  player().ThrowBall(cup(1));
  // RoundScore changes at the last step of the count-up, so passing 100 means the second award is
  // complete.
  EXPECT_TRUE(stepUntil([&] { return match().RoundScore > 100; }, 5.0));

  EXPECT_EQ(match().RoundScore, 200.0f);
  EXPECT_EQ(match().Score->text(), "200");
  EXPECT_EQ(match().uiPlayViewController->textScore->text(), "+100");
  EXPECT_TRUE(labelChanges("textCombo").empty());
}

TEST_F(ScoringTest, TheFourthHitInARowUnlocksTheComboAchievement) {
  startMatch(DifficultyLevel::Hard, 5);
  const std::string unlock = "UnlockAchievement " + game::GPGSIds::achievement_combo_of_4;
  for (int hit = 0; hit < 4; ++hit) {
    SCOPED_TRACE(hit);
    // Each hit needs a new cup, because hitting a lost one ends the combo.
    throwAndWaitForTurn(cup(hit));
    EXPECT_EQ(ModelControl::AccumulatePoints, hit + 1);
    EXPECT_EQ(countEvents("service", unlock), hit + 1 == 4 ? 1 : 0);
  }
}
