/*
 * Keeps some progress, opens the menu's level card by taps and checks which levels it offers and
 * which match a tap starts. Buttons are found by name through the recorded events, so a button
 * counts as shown only if the trace has it. The order matters: reset, start the scenes, keep the
 * progress, then wait for the menu.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "game/model/LevelProgress.h"
#include "game/model/ModelControl.h"
#include "game/support/GameTest.h"
#include "game/support/ShownUi.h"

using game::DifficultyLevel;
using game::LevelProgress;

// The menu's card of levels reached, tapped where the trace says its buttons are.
class UILevelChoiceTest : public game_testing::GameTest {
 protected:
  // A failed assertion leaves only this helper; the calling test is marked as failed but runs on.
  void tap(const std::string& name) {
    const auto at = game_testing::middleOfShown(events, name);
    ASSERT_TRUE(at) << name << " is not shown";
    stepWithInput([&](engine::Input& input) { input.pointerDown(*at); });
    stepWithInput([&](engine::Input& input) { input.pointerUp(*at); });
  }
  bool shown(const std::string& name) const { return game_testing::middleOfShown(events, name).has_value(); }

  // The preferences belong to the running program, so progress is kept
  // while the loading scene shows, before the menu reads it.
  void startScenesAndKeep(const std::function<void()>& progress) {
    game::ModelControl::ResetToStartValues();
    game::ModelControl::isReadRule = false;
    startScenes();
    progress();
    // Long enough for the loading scene to give way to the menu, whose buttons the cases tap next.
    stepSeconds(1.1);
  }
};

TEST_F(UILevelChoiceTest, TheCardOffersOnlyTheLevelsReachedEachWithItsBest) {
  startScenesAndKeep([] {
    // Winning Easy 1 also opens Easy 2, and Reach opens Medium 1 without a win. That makes three
    // levels offered, one with a best score and two without.
    LevelProgress::Won({DifficultyLevel::Easy, 1}, 1234);
    LevelProgress::Reach({DifficultyLevel::Medium, 1});
  });
  tap("btnLevels");
  const struct {
    const char* button;
    bool offered;
  } cases[] = {{"btnLevelEasy1", true},   {"btnLevelEasy2", true},    {"btnLevelEasy3", false},
               {"btnLevelMedium1", true}, {"btnLevelMedium2", false}, {"btnLevelHard1", false}};
  for (const auto& c : cases) EXPECT_EQ(shown(c.button), c.offered) << c.button;
  EXPECT_EQ(countEvents("label", "BestScore Best 1234"), 1);
  EXPECT_EQ(countEvents("label", "BestScore Not won yet"), 2);  // Easy 2 and Medium 1
  tap("btnBackLevels");
  EXPECT_FALSE(shown("btnLevelEasy1"));
}

TEST_F(UILevelChoiceTest, ALevelOnTheCardStartsItsMatchAndPracticeTheFurthestOnesTable) {
  const struct {
    const char* button;
    bool practice;
  } cases[] = {{"btnLevelMedium1", false}, {"btnPractice", true}};
  for (const auto& c : cases) {
    // With Easy 5 won, the furthest level is Medium 1. Both buttons therefore start the same
    // match, and only the practice flag tells them apart.
    startScenesAndKeep([] { LevelProgress::Won({DifficultyLevel::Easy, 5}, 10); });
    tap("btnLevels");
    tap(c.button);
    stepSeconds(2.5);
    EXPECT_EQ(countEvents("match", "start Medium 1"), 1) << c.button;
    EXPECT_EQ(game::ModelControl::practice, c.practice) << c.button;
    // Without this the second pass would count the first one's start as well.
    events.clear();
  }
}
