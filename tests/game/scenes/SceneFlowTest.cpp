/*
 * Runs the program's scene changes from the start and follows them by the active scene's name and
 * the recorded events. The loading scene stands for about a second before the next scene, so the
 * tests step just short of that time or just past it. The last two tests cover a level record that
 * cannot be used and a play scene entered with no record.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "engine/SceneObject.h"
#include "game/model/ModelControl.h"
#include "game/support/GameTest.h"
#include "game/ui/PageMenuController.h"

using game::ModelControl;

class SceneFlowTest : public game_testing::GameTest {
 protected:
  const std::string& sceneName() { return runtime().scenes().activeSceneName(); }

  // A tap on the menu's start button, at the centre of the screen 80 units down.
  void tapStart() {
    // The pointer's y grows upwards, so 80 units below the centre is a subtraction.
    const engine::Vec2 at{540, 960 - 80};
    stepWithInput([&](engine::Input& input) { input.pointerDown(at); });
    stepWithInput([&](engine::Input& input) { input.pointerUp(at); });
  }
};

TEST_F(SceneFlowTest, TheProgramOpensTheMenuThroughTheLoadingSceneAfterOneSecond) {
  startScenes();
  EXPECT_EQ(sceneName(), "Loading");
  // 0.95 and then 0.1 seconds enclose the one second mark from both sides.
  stepSeconds(0.95);
  EXPECT_EQ(sceneName(), "Loading");
  stepSeconds(0.1);
  EXPECT_EQ(sceneName(), "Menu");
  EXPECT_EQ(logLines().front(), "loading");
}

TEST_F(SceneFlowTest, TheStartButtonPlaysTheChosenDifficultysCurrentLevel) {
  startScenes();
  // Set to Hard before the menu opens, so that finding Easy afterwards shows the menu itself
  // resets it.
  ModelControl::difficultyLevel = game::DifficultyLevel::Hard;
  stepSeconds(1.1);
  EXPECT_EQ(ModelControl::difficultyLevel, game::DifficultyLevel::Easy) << "the menu starts at Easy";
  tapStart();
  EXPECT_EQ(sceneName(), "Loading");
  // The record is already there while the loading scene still shows, and the lines below read
  // through it.
  ASSERT_TRUE(ModelControl::dataLevel);
  EXPECT_EQ(ModelControl::dataLevel->GetDifficulty(), game::DifficultyLevel::Easy);
  EXPECT_EQ(ModelControl::dataLevel->GetLevelRun(), 1);
  stepSeconds(1.1);
  EXPECT_EQ(sceneName(), "Play");
  EXPECT_EQ(countEvents("label", "timeRun 500"), 1);
}

TEST_F(SceneFlowTest, AnUnusableRecordKeepsThePlayerOnTheMenuWithAVisibleNotice) {
  const auto content = temp().path() / "content";
  std::filesystem::create_directories(content / "Easy");
  // Well-formed JSON that carries nothing but the difficulty, so it can be parsed but not used as
  // a level. The temporary stream closes at the end of the statement, so the file is complete
  // before the scenes start.
  std::ofstream(content / "Easy" / "Level_1.json") << R"({"difficultyLevel": "Easy"})";
  engine::RuntimeConfig settings = config();
  settings.resourceRoot = content;
  startScenes(settings);
  stepSeconds(1.1);
  tapStart();
  // Well past the loading time, so a wrongly started change to the play scene would have shown by
  // now.
  stepSeconds(2.0);
  EXPECT_EQ(sceneName(), "Menu");
  EXPECT_EQ(ModelControl::dataLevel, nullptr);
  const engine::TextLabel& notice = *game::PageMenuController::Instance()->textNotice;
  EXPECT_TRUE(notice.visible());
  EXPECT_EQ(notice.text(), "Cannot load the level record Easy/Level_1");
  EXPECT_EQ(countEvents("scene", "Play"), 0);
}

TEST_F(SceneFlowTest, APlaySceneReachedWithoutARecordGoesBackToTheMenuWithoutStartingAMatch) {
  // Set before the start, so the loading scene leads straight to the play scene, past the menu
  // where a record is chosen.
  ModelControl::NextScene = game::Scene::Play;
  startScenes();
  stepSeconds(1.1);
  EXPECT_EQ(countEvents("scene", "Play"), 1);
  stepSeconds(1.2);
  EXPECT_EQ(sceneName(), "Menu");
  // A match that starts sets this label, as the start button's test shows, so its absence means
  // that none began.
  EXPECT_EQ(countEvents("label", "timeRun 500"), 0);
}
