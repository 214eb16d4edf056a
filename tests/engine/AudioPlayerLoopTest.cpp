// The loop flag reaches a clip already playing: "play, then loop" loops,
// and turning the loop off lets the pass in progress finish.
#include <gtest/gtest.h>

#include "engine/AudioPlayer.h"
#include "engine/SceneObject.h"
#include "support/RuntimeTest.h"

namespace {

class AudioPlayerLoopTest : public testing_support::RuntimeTest {
 protected:
  engine::AudioPlayer& startPlayer() {
    engine::AudioPlayer* made = nullptr;
    start([&made](engine::World& world) { made = &world.createObject("Music").addComponent<engine::AudioPlayer>(); });
    // The clip is made in memory with a length of 1 second, which all the step times below are
    // measured against.
    made->clip = std::make_shared<const engine::AudioClip>(engine::AudioClip{"tune.ogg", "tune", 1.0f});
    return *made;
  }
};

TEST_F(AudioPlayerLoopTest, LoopingSetAfterPlayKeepsTheClipPlaying) {
  engine::AudioPlayer& player = startPlayer();
  player.play();
  player.setLoop(true);
  // Well past two full passes, so a clip that ignored the late flag would have stopped.
  stepSeconds(2.5);
  EXPECT_TRUE(player.isPlaying());
}

TEST_F(AudioPlayerLoopTest, LoopingTurnedOffEndsWithThePassInProgress) {
  engine::AudioPlayer& player = startPlayer();
  player.setLoop(true);
  player.play();
  // The third pass is half done when the loop goes off: 2.9 s is still inside it, 3.1 s is past
  // its end.
  stepSeconds(2.5);
  player.setLoop(false);
  stepSeconds(0.4);
  EXPECT_TRUE(player.isPlaying());
  stepSeconds(0.2);
  EXPECT_FALSE(player.isPlaying());
}

TEST_F(AudioPlayerLoopTest, WithoutLoopingTheClipEndsAfterItsLength) {
  engine::AudioPlayer& player = startPlayer();
  player.play();
  // Checked on both sides of the 1-second end, at 0.9 s and 1.1 s.
  stepSeconds(0.9);
  EXPECT_TRUE(player.isPlaying());
  stepSeconds(0.2);
  EXPECT_FALSE(player.isPlaying());
}

}  // namespace
