/*
 * Opens the settings pop-up from the menu and works its rows by tapping fixed points on the
 * screen. What a tap did is read from ModelControl, from the pop-up's own texts and pictures, from
 * the runtime's time scale and from the sound events. openPopUp has to come before the other taps,
 * as it starts the scenes and brings the pop-up up. The chooser for the control mode opens on top
 * of the pop-up, and its cases go through tapControlMode first.
 */
#include <gtest/gtest.h>

#include "engine/SceneObject.h"
#include "engine/UiImage.h"
#include "game/model/ModelControl.h"
#include "game/sound/InterfaceSounds.h"
#include "game/support/GameTest.h"
#include "game/ui/PageMenuController.h"
#include "game/ui/SwitchIcon.h"
#include "game/ui/UIPopUpSetting.h"
#include "game/ui/UISelectMode.h"

using game::ControlArrow;
using game::GameFinish;
using game::ModelControl;

// The pop-up of the menu, tapped in pixels of the 1080 x 1920 test screen
// counted up from its bottom; its four rows spread over the five rows' height.
class UIPopUpSettingTest : public game_testing::GameTest {
 protected:
  game::UIPopUpSetting& openPopUp() {
    startScenes();
    // Waits out the loading scene, so that the menu is there to take the tap.
    stepSeconds(1.1);
    tap({540, 960 - 450});
    return *game::PageMenuController::Instance()->popUpSetting;
  }

  // Press and lift are two steps, since a button clicks on the lift that follows a press.
  void tap(engine::Vec2 at) {
    stepWithInput([&](engine::Input& input) { input.pointerDown(at); });
    stepWithInput([&](engine::Input& input) { input.pointerUp(at); });
  }
  void tapClose() { tap({540 + 350, 960 + 480}); }
  void tapMusic() { tap({540, 960 + 270}); }
  void tapEffect() { tap({540, 960 + 57}); }
  void tapControlMode() { tap({540, 960 - 157}); }
  // The two choices lie 200 pixels either side of the middle: index 0 gives 540 - 200 = 340, index
  // 1 gives 540 + 200 = 740.
  void tapChoice(int index) { tap({540 + 400.0f * (static_cast<float>(index) - 0.5f), 960 + 40}); }
  void tapOk() { tap({540, 960 - 260}); }
};

TEST_F(UIPopUpSettingTest, OpeningStopsGameTimeAndClosingRestartsIt) {
  game::UIPopUpSetting& popUp = openPopUp();
  EXPECT_TRUE(popUp.object().activeSelf());
  // Game time stands still while the pop-up is open, yet taps and keys still have to work, or it
  // could not be closed.
  EXPECT_EQ(runtime().time().timeScale, 0);
  EXPECT_EQ(ModelControl::gameFinish, GameFinish::None) << "the menu has no match to pause";
  tapClose();
  EXPECT_FALSE(popUp.object().activeSelf());
  EXPECT_EQ(runtime().time().timeScale, 1);
  EXPECT_EQ(ModelControl::gameFinish, GameFinish::None);
}

TEST_F(UIPopUpSettingTest, TheBackKeyClosesTheChooserThenThePopUpAndThenDoesNothing) {
  game::UIPopUpSetting& popUp = openPopUp();
  tapControlMode();
  // Each call is one press of Escape, and each press closes one layer at most, the front one
  // first.
  const auto back = [this] { stepWithInput([](engine::Input& input) { input.keyDown(engine::Key::Escape); }); };
  back();
  EXPECT_FALSE(popUp.selectMode->object().activeSelf());
  EXPECT_TRUE(popUp.object().activeSelf());
  back();
  EXPECT_FALSE(popUp.object().activeSelf());
  EXPECT_EQ(runtime().time().timeScale, 1);
  back();
  EXPECT_FALSE(popUp.object().activeSelf());
}

TEST_F(UIPopUpSettingTest, TheSwitchesFlipTheirFlagAndShowTheirStateInItsColour) {
  // Red stands for on and green for off. The checks below compare single channels, each one that
  // differs between the two: g is 0 or 1, b is 0 or 25/255, r is 1 or 0.
  const engine::Color on{1, 0, 0, 1};
  const engine::Color off{0, 1, 25.0f / 255.0f, 1};
  game::UIPopUpSetting& popUp = openPopUp();
  EXPECT_EQ(popUp.textMusic->text(), "Music On");
  EXPECT_EQ(popUp.textEffect->text(), "Effect On");
  EXPECT_EQ(popUp.textMusic->color.g, on.g);
  tapMusic();
  EXPECT_FALSE(ModelControl::PlayMusic);
  EXPECT_EQ(popUp.textMusic->text(), "Music Off");
  EXPECT_EQ(popUp.textMusic->color.b, off.b);
  tapEffect();
  EXPECT_FALSE(ModelControl::PlaySoundEff);
  EXPECT_EQ(popUp.textEffect->text(), "Effect Off");
  tapEffect();
  EXPECT_TRUE(ModelControl::PlaySoundEff);
  EXPECT_EQ(popUp.textEffect->color.r, on.r);
  // The toggle's picture carries the state too: the knob's side, the track's colour.
  const auto toggleShows = [](const game::SwitchIcon& toggle) {
    return toggle.object().getComponent<engine::UiImage>()->sprite;
  };
  EXPECT_EQ(toggleShows(*popUp.toggleMusic), popUp.toggleMusic->off);
  EXPECT_EQ(toggleShows(*popUp.toggleEffect), popUp.toggleEffect->on);
  // If both states had the same picture, the two checks above would pass whatever the toggle
  // showed.
  EXPECT_NE(popUp.toggleMusic->on, popUp.toggleMusic->off);
}

TEST_F(UIPopUpSettingTest, AChoiceIsStoredAtOnceAndTakesTheMatchControlOnlyOnOk) {
  struct Case {
    int choice;
    int storedMode;
    ControlArrow control;
  };
  // The stored mode is the choice plus one: choice 1 stores 2 and leads to ProcessBar, choice 0
  // stores 1 and leads to Nomarl.
  for (const Case& c : {Case{1, 2, ControlArrow::ProcessBar}, Case{0, 1, ControlArrow::Nomarl}}) {
    ModelControl::ResetToStartValues();
    // Starts from the opposite control, so that taking over the choice on OK is a visible change.
    ModelControl::controlArrow = c.control == ControlArrow::Nomarl ? ControlArrow::ProcessBar : ControlArrow::Nomarl;
    const ControlArrow before = ModelControl::controlArrow;
    game::UIPopUpSetting& popUp = openPopUp();
    tapControlMode();
    game::UISelectMode& chooser = *popUp.selectMode;
    ASSERT_TRUE(chooser.object().activeSelf());
    tapChoice(c.choice);
    // The stored mode follows the tap at once, while controlArrow keeps its old value until OK.
    EXPECT_EQ(ModelControl::GetControlMode(), c.storedMode);
    EXPECT_EQ(ModelControl::controlArrow, before);
    // The cover lies on the choice not taken; with two choices, 1 - choice is the other one.
    EXPECT_FALSE(chooser.Cover[c.choice]->activeSelf());
    EXPECT_TRUE(chooser.Cover[1 - c.choice]->activeSelf());
    tapOk();
    EXPECT_EQ(ModelControl::controlArrow, c.control);
    EXPECT_FALSE(chooser.object().activeSelf());
  }
}

TEST_F(UIPopUpSettingTest, QuitRestoresTheTimeScaleLogsAndEndsTheProgram) {
  openPopUp();
  tap({540, 960 - 370});
  // The open pop-up had set this to 0, so quitting has to put it back as closing does.
  EXPECT_EQ(runtime().time().timeScale, 1);
  EXPECT_EQ(logLines().back(), "Quit");
  EXPECT_TRUE(runtime().application().quitRequested());
}

TEST_F(UIPopUpSettingTest, InTheMenuTheMusicSwitchStopsAndStartsTheMenuTrackAtOnce) {
  openPopUp();
  const engine::AudioPlayer& track = *game::InterfaceSounds::Instance()->MenuMusic;
  EXPECT_EQ(countEvents("sound", "bg_menu"), 1);
  // The track plays on although the open pop-up has stopped game time.
  EXPECT_TRUE(track.isPlaying());
  EXPECT_TRUE(track.loop());
  EXPECT_FLOAT_EQ(track.volume(), game::InterfaceSounds::kMenuMusicVolume);
  tapMusic();
  EXPECT_FALSE(track.isPlaying());
  tapMusic();
  EXPECT_TRUE(track.isPlaying());
  // Switching the music on again records a second start of the track.
  EXPECT_EQ(countEvents("sound", "bg_menu"), 2);
}

TEST_F(UIPopUpSettingTest, WithTheMusicOffTheMenuIsSilent) {
  // Set before the scenes start, so the menu finds the music off when it opens.
  ModelControl::PlayMusic = false;
  startScenes();
  stepSeconds(2);
  EXPECT_EQ(countEvents("sound", "bg_menu"), 0);
}

// The press that switches the effects off still taps; the next one does not.
TEST_F(UIPopUpSettingTest, EveryButtonPressTapsWhileTheEffectsAreOn) {
  openPopUp();
  // This one is the tap that opened the pop-up.
  EXPECT_EQ(countEvents("sound", "ui_tap"), 1);
  tapEffect();
  EXPECT_EQ(countEvents("sound", "ui_tap"), 2);
  // Switching on is silent, since the effects are still off at the moment of the press. The count
  // stays at 2 and goes on to 3 with the music switch.
  tapEffect();
  EXPECT_EQ(countEvents("sound", "ui_tap"), 2);
  tapMusic();
  EXPECT_EQ(countEvents("sound", "ui_tap"), 3);
}
