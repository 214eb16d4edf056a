// The real play scene, drawn every frame through a whole seeded match with
// its zoom and its win screen: every picture comes from a texture made when
// the scene began.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/Camera.h"
#include "game/match/PagePlayController.h"
#include "game/player/AutoPlayer.h"
#include "game/player/PlayerSideTest.h"
#include "game/ui/UIGameWinController.h"
#include "platform/sdl/SoftwareFrames.h"

namespace {

class RealMatchPicturesTest : public game_testing::PlayerSideTest {};

TEST_F(RealMatchPicturesTest, NoFrameOfAWholeMatchRasterisesAPicture) {
  constexpr engine::Size kViewport{108, 192};
  startMatchIn(kSwipe, game::DifficultyLevel::Easy, 1, kViewport);
  testing_support::SoftwareFrames frames(kViewport);
  game::AutoPlayer model(0.9f, 1);
  const game::PagePlayController& match = *game::PagePlayController::Instance();
  float narrowest = 180;
  int winFrames = 0;
  for (int frame = 0; frame < 60 * 120 && winFrames < 30; ++frame) {
    stepWithInput([&](engine::Input& input) { model.feed(input); });
    frames.draw(runtime().world());
    narrowest = std::min(narrowest, engine::Camera::main()->fieldOfView);
    if (match.UIGameWin->object().activeSelf()) ++winFrames;
  }
  EXPECT_EQ(winFrames, 30);
  EXPECT_LE(narrowest, 40);
  EXPECT_EQ(frames.drawer().sprites().lateRasters(), 0u);
}

}  // namespace
