#include "game/player/ArrowControl.h"

#include <gtest/gtest.h>

#include "engine/Camera.h"
#include "engine/Runtime.h"
#include "engine/SkeletalFigure.h"
#include "game/player/PlayerSideTest.h"

using game::ArrowControl;
using game::DifficultyLevel;

class ArrowControlTest : public game_testing::PlayerSideTest {
 protected:
  ArrowControl& arrow() { return *player().ArrowControl; }
  engine::SkeletalFigure& shake() { return *arrow().Arrow->getComponent<engine::SkeletalFigure>(); }
  bool stillShown() { return !shake().enabled && arrow().Arrow->child(0)->activeSelf(); }
  bool shaking(const std::string& animation) {
    return shake().enabled && !arrow().Arrow->child(0)->activeSelf() && shake().animationName() == animation;
  }
};

TEST_F(ArrowControlTest, TheArrowFollowsThePointer) {
  startMatchIn(kSwipe, DifficultyLevel::Easy, 1);
  ASSERT_TRUE(arrow().isActive());
  stepWithInput([](engine::Input& input) { input.pointerMove({810, 1440}); });
  stepFrames(1);
  const engine::Vec3 at = arrow().object().localPosition();
  EXPECT_NEAR(at.x, 270, 1e-3);
  EXPECT_NEAR(at.y, 480, 1e-3);
}
