/*
 * Checks in the menu scene and then in the play scene that the console records a log line without
 * opening, and that the menu key opens it.
 */
#include <gtest/gtest.h>

#include "engine/SceneObject.h"
#include "game/services/DebuggerWindow.h"
#include "game/support/GameTest.h"

namespace {

using game::DebuggerWindow;

class ConsoleInScenesTest : public game_testing::GameTest {
 protected:
  // The scene's console stays shut for a log line and opens for the menu key.
  void expectShutUntilTheMenuKey(const char* scene) {
    SCOPED_TRACE(scene);
    ASSERT_EQ(runtime().scenes().activeSceneName(), scene);
    DebuggerWindow* console = DebuggerWindow::Instance();
    ASSERT_NE(console, nullptr);
    engine::Log::write("a line");
    EXPECT_FALSE(console->ShowWindow);
    // Only the end is compared, because the scene may have logged lines of its own before this
    // one.
    EXPECT_TRUE(console->DebuggerLog().ends_with("a line\n"));
    stepWithInput([](engine::Input& input) { input.keyDown(engine::Key::Menu); });
    EXPECT_TRUE(console->ShowWindow);
  }
};

TEST_F(ConsoleInScenesTest, TheMenuAndThePlaySceneHoldAConsoleThatOnlyTheMenuKeyOpens) {
  startScenes();
  // Long enough for the loading scene to give way to the menu.
  stepSeconds(1.1);
  expectShutUntilTheMenuKey("Menu");
  startMatch(game::DifficultyLevel::Easy, 1);
  expectShutUntilTheMenuKey("Play");
}

}  // namespace
