// The computer opponent at the top of the table: its figure and animations,
// the choice of each throw (hit or miss and which cup) before the ball
// leaves its hand, its ball, its drink gauge and its knockout.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/SkeletalFigure.h"
#include "engine/UiImage.h"
#include "engine/Vec.h"
#include "game/model/Enumerations.h"

namespace game {

class BallController;

class EnemyController : public engine::ComponentOf<EnemyController> {
 public:
  engine::ObjectRef StartTarget;       // child n - 1: the ball start point of level n
  engine::ObjectRef ListPointContent;  // one aim-point set per rack size: child 0 hit points, child 1 off-rack points
  engine::ObjectRef BSize;             // child n is shown at level n only; child 0 is left alone
  std::vector<engine::Vec3> ListPointFinish;   // hit points; index = the player's cup index
  std::vector<engine::Vec3> ListPointFalse;    // off-rack points
  engine::Ref<BallController> ballController;  // the ball of the coming throw, hidden at the start point
  engine::Ref<engine::SkeletalFigure> skeletonAnimation;
  engine::Ref<engine::UiImage> ImgToxic;  // the drink gauge as shown, fill 0 to 1
  engine::ObjectRef KnockoutMark;         // on the gauge, where he falls
  EnemyThrowingState throwingState = EnemyThrowingState::Hit;
  int IndextHit = 0;     // the player's cup the current throw hits; a miss leaves it as it was
  int oldAnimation = 0;  // the idle loop's last pick
  engine::Vec3 startBall;
  float toxics = 0;
  static inline const std::array<std::string, 6> AnimationName{"Drinking", "Falling", "Standing",
                                                               "Taunt_1",  "Taunt_2", "ThrowBall"};

  void ResetData();
  void RestSkeletonAnim(engine::SkeletalFigure& skeleton, const std::string& path);
  void SetUpData();
  void SetListPointRun();
  // Draws hit or miss from the bot rate and returns the point thrown at.
  engine::Vec3 GetPositionThrowBall();
  // Does nothing unless the match runs.
  void ThrowBall();
  void ResetAnimation(AnimationType animationType);
  engine::Sequence RandomAnimation();
  void OnAnimationStateComplete();
  void RunAnimationDrink();
  void SetImgToxic();
  void PlaceKnockoutMark();
  engine::Sequence LoadingToxics(float value, int count);
  void EnemyDruck();
  void PlayAnimation(AnimationType animationType);

 protected:
  void onStart() override;

 private:
  void KnockOut();
};

}  // namespace game
