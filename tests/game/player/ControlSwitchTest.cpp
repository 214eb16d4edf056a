/*
 * Changes the control mode through the match's own pop-up at different moments of an aim and
 * checks that the player can still throw. Each case starts in one mode, plays part of an aim,
 * switches, and then plays on with whichever control is on screen. The first stretch of play needs
 * only a further throw; the second, longer one must also show a set-up in the new mode. Counts
 * come from the recorded events, so clearing them starts a new count.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "game/player/ArrowControl.h"
#include "game/player/PlayerSideTest.h"
#include "game/ui/UIButton.h"
#include "game/ui/UIPlayViewController.h"
#include "game/ui/UIPopUpSetting.h"
#include "game/ui/UISelectMode.h"

using game::DifficultyLevel;

class ControlSwitchTest : public game_testing::PlayerSideTest {
 protected:
  // Chooses a control mode in the match's pop-up: 1 the swipe arrow, 2 the aim bars.
  void switchTo(int mode) {
    const game::UIPlayViewController& hud = *game::PagePlayController::Instance()->uiPlayViewController;
    const game::UIPopUpSetting& popUp = *hud.PopUpSetting;
    tapOn(hud.BtnSetting->object());
    tapOn(popUp.SelectMode->object());
    tapOn((mode == 1 ? popUp.selectMode->btnSelect1 : popUp.selectMode->btnSelect2)->object());
    tapOn(popUp.selectMode->btnOk->object());
    tapOn(popUp.Close->object());
  }

  // Throws with whichever control is shown, a try every half second.
  void playFor(double seconds) {
    for (int frame = 0; frame < static_cast<int>(seconds * 60); ++frame) {
      // A try takes two frames, down and up, within one pass of the loop: 2 s means 120 passes
      // with 4 tries, 124 frames in all. On the bars one tap stops one arrow, so a throw needs two
      // tries.
      if (frame % 30 != 0) {
        stepFrames(1);
      } else if (player().ArrowControl->isActive()) {
        const engine::Vec2 cup = pixelOf(points().listNumberSet[0]);
        stepWithInput([&](engine::Input& input) { input.pointerDown(cup); });
        stepWithInput([&](engine::Input& input) { input.pointerUp(cup); });
      } else {
        tap();
      }
    }
  }
  int throws() const { return countEvents("match", "throw Player"); }
};

TEST_F(ControlSwitchTest, ASwitchAtAnyMomentOfAnAimLeavesAControlThatThrows) {
  const auto swipe = [this] {
    const engine::Vec2 cup = pixelOf(points().listNumberSet[0]);
    stepWithInput([&](engine::Input& input) { input.pointerDown(cup); });
    stepWithInput([&](engine::Input& input) { input.pointerUp(cup); });
  };
  const struct {
    const char* moment;
    int from, to;
    std::function<void()> aimSoFar;
  } cases[] = {
      {"swipe to bars as the arrow shows", kSwipe, kAimBars, [] {}},
      {"swipe to bars while the arrow is shown", kSwipe, kAimBars, [this] { stepSeconds(0.5); }},
      {"swipe to bars once the finger is lifted", kSwipe, kAimBars, swipe},
      {"bars to swipe as the row sweeps", kAimBars, kSwipe, [] {}},
      {"bars to swipe once the row is stopped", kAimBars, kSwipe, [this] { tap(); }},
      {"bars to swipe once both are stopped", kAimBars, kSwipe, [this] { tap(), tap(); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.moment);
    events.clear();
    startMatchIn(c.from, DifficultyLevel::Easy, 1);
    stepSeconds(0.3);
    c.aimSoFar();
    // Taken before the switch, so that throws already recorded do not count as proof that the
    // control still works.
    const int before = throws();
    switchTo(c.to == kSwipe ? 1 : 2);
    playFor(2);
    EXPECT_GT(throws(), before) << "the control shown goes on working";
    // From here on the throws made before and just after the switch no longer count.
    events.clear();
    playFor(12);
    EXPECT_GE(countEvents("match", c.to == kSwipe ? "aim swipe" : "aim bars"), 1)
        << "the next set-up takes the new one";
    EXPECT_GE(throws(), 1) << "and it throws";
  }
}
