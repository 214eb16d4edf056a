/*
 * Starts a fresh match for each case, presses and releases at one screen point, and then looks for
 * traces of that press on the player's side. In swipe control the traces are the arrow's position
 * and the figure's animation; in the aim bars' control it is the touch count. The table cases
 * prove that the press works at all, so that the console and button cases cannot pass merely
 * because nothing ever reacts.
 */
#include <gtest/gtest.h>

#include "engine/SceneObject.h"
#include "game/player/ArrowControl.h"
#include "game/player/PlayerSideTest.h"
#include "game/services/DebuggerWindow.h"
#include "game/ui/UIButton.h"
#include "game/ui/UIPlayViewController.h"

namespace {

using game::DebuggerWindow;

class TakenPressesTest : public game_testing::PlayerSideTest {
 protected:
  game::ArrowControl& arrow() { return *player().ArrowControl; }
};

// A press the console or a button takes neither moves the aim nor throws,
// in either control; the same press on the bare table does.
TEST_F(TakenPressesTest, APressOnTheConsoleOrTheSettingsButtonNeverReachesTheAim) {
  enum class Where { Table, Console, SettingsButton };
  const struct {
    const char* name;
    int control;
    Where where;
    bool aims;
  } cases[] = {
      {"swipe on the table", kSwipe, Where::Table, true},
      {"swipe on the console", kSwipe, Where::Console, false},
      {"swipe on the settings button", kSwipe, Where::SettingsButton, false},
      {"bars on the table", kAimBars, Where::Table, true},
      {"bars on the console", kAimBars, Where::Console, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    startMatchIn(c.control, game::DifficultyLevel::Easy, 1);
    stepSeconds(1);
    DebuggerWindow& console = *DebuggerWindow::Instance();
    // Set in both directions for each case, so the console is open in the console cases and shut
    // in the others.
    console.ShowWindow = c.where == Where::Console;
    // The console covers the lower half, where the table's near end is.
    const engine::Vec2 at =
        c.where == Where::SettingsButton
            ? centreOf(game::PagePlayController::Instance()->uiPlayViewController->BtnSetting->object())
            : engine::Vec2{700, 500};
    // Taken after the second of play and just before the press, so a later difference comes from
    // the press.
    const engine::Vec3 arrowBefore = arrow().object().localPosition();
    // Press and release go into separate steps, so the game gets to run on the held finger before
    // it is lifted.
    stepWithInput([&](engine::Input& input) { input.pointerDown(at); });
    stepWithInput([&](engine::Input& input) { input.pointerUp(at); });
    if (c.control == kSwipe) {
      EXPECT_EQ(arrow().object().localPosition() != arrowBefore, c.aims) << "the arrow follows the finger";
      EXPECT_EQ(player().skeletonAnim->animationName() == "Throwing", c.aims);
    } else {
      EXPECT_EQ(bars().touch == 1, c.aims) << "the press stops the row arrow";
    }
  }
}

}  // namespace
