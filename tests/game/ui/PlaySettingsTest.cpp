/*
 * Opens the settings pop-up during a match and checks the frozen clock, the way out to the main
 * menu and the trace lines for shown controls. Taps use fixed positions, so they depend on the
 * play view's layout at this screen size. State is read from ModelControl and the match's own
 * clock.
 */
#include <gtest/gtest.h>

#include "engine/SceneObject.h"
#include "game/match/PagePlayController.h"
#include "game/model/ModelControl.h"
#include "game/support/GameTest.h"
#include "game/ui/UIPlayViewController.h"
#include "game/ui/UIPopUpSetting.h"

using game::GameFinish;
using game::ModelControl;

// The match's pop-up, tapped in pixels of the 1080 x 1920 test screen
// counted up from its bottom.
class PlaySettingsTest : public game_testing::GameTest {
 protected:
  void tap(engine::Vec2 at) {
    stepWithInput([&](engine::Input& input) { input.pointerDown(at); });
    stepWithInput([&](engine::Input& input) { input.pointerUp(at); });
  }
  // Gives (985, 1825), the centre of the 130 x 130 button whose corner the trace test below finds
  // at (920, 1760).
  void tapSettings() { tap({1080 - 30 - 65, 1920 - 30 - 65}); }
  void tapClose() { tap({540 + 350, 960 + 480}); }
  void tapMainMenu() { tap({540, 960 - 210}); }
  static int clock() { return game::PagePlayController::Instance()->timeRunCurrent; }
};

TEST_F(PlaySettingsTest, ThePopUpFreezesTheMatchClockUntilItIsClosed) {
  startMatch(game::DifficultyLevel::Easy, 1);
  tapSettings();
  ASSERT_EQ(ModelControl::gameFinish, GameFinish::Pause);
  const int frozen = clock();
  stepSeconds(3);
  EXPECT_EQ(clock(), frozen);
  tapClose();
  stepSeconds(0.2);
  EXPECT_EQ(ModelControl::gameFinish, GameFinish::RunEnless);
  stepSeconds(3);
  // The clock counts down, so running again means a smaller value than the frozen one.
  EXPECT_LT(clock(), frozen);
}

TEST_F(PlaySettingsTest, TheMainMenuButtonRestoresTimeAndLevelOneBeforeTheSwitch) {
  // Starts on level 3 so that the reset to 1 can be seen.
  startMatch(game::DifficultyLevel::Easy, 3);
  tapSettings();
  tapMainMenu();
  EXPECT_EQ(runtime().time().timeScale, 1);
  EXPECT_EQ(ModelControl::LevelRun, 1);
  EXPECT_EQ(ModelControl::NextScene, game::Scene::MainMenu);
}

TEST_F(PlaySettingsTest, TheTraceSaysWhereEachShownControlIsAndWhenItGoes) {
  startMatch(game::DifficultyLevel::Easy, 1);
  // Returns the first matching line, or an empty string if there is none. The space after the name
  // keeps a longer name with the same beginning from matching.
  const auto shown = [this](const std::string& name) {
    for (const game_testing::TraceEvent& event : events)
      if (event.kind == "ui" && event.detail.starts_with("show " + name + " ")) return event.detail;
    return std::string();
  };
  const auto count = [this](const std::string& prefix) {
    int found = 0;
    for (const game_testing::TraceEvent& event : events)
      found += event.kind == "ui" && event.detail.starts_with(prefix);
    return found;
  };
  EXPECT_EQ(shown("BtnSetting"), "show BtnSetting 920 1760 130 130");
  EXPECT_EQ(shown("Close"), "") << "hidden controls are not listed";
  tapSettings();
  EXPECT_EQ(count("show Close "), 1);
  tapClose();
  EXPECT_EQ(count("hide Close "), 1);
  // Opening and closing the pop-up must not list this button again, so the count covers the whole
  // test.
  EXPECT_EQ(count("show BtnSetting "), 1) << "a control shown all along is listed once";
}
