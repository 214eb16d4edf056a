/*
 * Checks when music and effects start and stop by reading the "sound" trace events and counting
 * emitter objects. Each test starts a match on Easy 1, which has already run one frame, and then
 * steps game time around the moment of interest. The ModelControl switches for music and effects
 * are turned off partway to show that later requests play nothing.
 */
#include <gtest/gtest.h>

#include "engine/SceneObject.h"
#include "game/model/CreateController.h"
#include "game/model/ModelControl.h"
#include "game/sound/SoundsController.h"
#include "game/support/GameTest.h"

using game::CreateController;
using game::DifficultyLevel;
using game::ModelControl;
using game::SoundsController;

class SoundsControllerTest : public game_testing::GameTest {
 protected:
  SoundsController& sounds() { return *SoundsController::Instance(); }
  // Effect emitters hang under the CreateController's object, so its child count is the number
  // still alive.
  int emitters() { return CreateController::Instance()->object().childCount(); }
  // Matches by prefix, so whichever background track was picked is counted.
  int musicStarts() const {
    int count = 0;
    for (const auto& event : events) count += event.kind == "sound" && event.detail.rfind("bg_sound", 0) == 0;
    return count;
  }
};

TEST_F(SoundsControllerTest, MusicStartsAQuarterSecondInAndSettlesAtTheLevelOfItsTrack) {
  startMatch(DifficultyLevel::Easy, 1);
  stepSeconds(0.2);
  EXPECT_EQ(musicStarts(), 0);
  stepSeconds(0.1);
  EXPECT_EQ(musicStarts(), 1);
  stepSeconds(3.0);
  // The settled volume depends on the track chosen, so the expected value follows mainMusic.
  const float settled = sounds().mainMusic == 1 ? 0.65f : 0.41f;
  EXPECT_NEAR(sounds().Music->volume(), settled, 1e-4) << "track " << sounds().mainMusic;
  EXPECT_TRUE(sounds().Music->loop());
}

TEST_F(SoundsControllerTest, StoppingTheMusicBeforeItStartsOrWithMusicSwitchedOffPlaysNone) {
  startMatch(DifficultyLevel::Easy, 1);
  sounds().StopMusic();
  stepSeconds(1.0);
  EXPECT_EQ(musicStarts(), 0);
  ModelControl::PlayMusic = false;
  sounds().PlayGameMusic();
  // A music clip's name is used so that musicStarts() would notice it if it played.
  sounds().PlaySoundEndgame("bg_sound1");
  EXPECT_EQ(musicStarts(), 0);
}

TEST_F(SoundsControllerTest, AnEffectPlaysOnItsOwnEmitterThatGoesWhenItsClipHasPlayed) {
  startMatch(DifficultyLevel::Easy, 1);
  const float length = sounds().LoadSoundFromSoundFx("drink")->length;
  sounds().PlaySound("drink", false);
  EXPECT_EQ(countEvents("sound", "drink"), 1);
  EXPECT_EQ(emitters(), 1);
  // The two steps bracket the clip's end, from 0.05 seconds before it to 0.05 after.
  stepSeconds(length - 0.05);
  EXPECT_EQ(emitters(), 1);
  stepSeconds(0.1);
  EXPECT_EQ(emitters(), 0);
}

TEST_F(SoundsControllerTest, EffectsSwitchedOffOrAMissingClipLeaveNoEmitter) {
  startMatch(DifficultyLevel::Easy, 1);
  sounds().PlaySound("no_such_clip", false);
  stepFrames(1);
  EXPECT_EQ(emitters(), 0);
  ModelControl::PlaySoundEff = false;
  sounds().PlaySound("drink", false);
  EXPECT_EQ(emitters(), 0);
  EXPECT_EQ(countEvents("sound", "drink"), 0);
}
