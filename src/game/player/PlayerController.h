// The player's side of the table: the figure, the ball of the coming throw,
// the drink count and gauge, and the two aim drifts the controls read.
#pragma once

#include <string>

#include "engine/Ref.h"
#include "engine/SkeletalFigure.h"
#include "engine/TextLabel.h"
#include "engine/UiImage.h"
#include "engine/Vec.h"
#include "game/model/Enumerations.h"
#include "game/player/ArrowControl.h"

namespace game {

class BallController;
class ControlGame;

class PlayerController : public engine::ComponentOf<PlayerController> {
 public:
  engine::Ref<game::ArrowControl> ArrowControl;  // the swipe arrow
  engine::ObjectRef StartPos;                    // the player's balls are created at its world position
  engine::Ref<engine::SkeletalFigure> skeletonAnim;
  engine::Ref<ControlGame> controlGame;
  engine::Ref<engine::UiImage> ImgToxic;       // the drink gauge as shown, fill 0 to 1
  engine::Ref<engine::TextLabel> Caption;      // whose gauge it is
  int numberBeerDrink = 0;                     // drinks in this match, less those undone
  engine::Ref<BallController> ballController;  // the ball of the coming throw
  // Where the last throw came down, shown until the next: a drift is read
  // from it before the next throw, not found out after it.
  engine::ObjectRef LandingMark;
  // Swipe mode: shift of the target in x. Aim bars: extra arrow step per frame.
  float deflectedByBeer = 0;  // from the drinks
  float deflected = 0;        // from waiting on a turn
  float toxics = 0;           // 1 / amountCup per drink; the match is lost at 1
  int indexTarget = 0;        // cup aimed at with the aim bars, or kNoCup
  // The control of the coming throw, fixed at its set-up: a mode chosen in
  // the middle of an aim waits for the next set-up.
  ControlArrow aimControl = ControlArrow::Nomarl;

  // Readies the player's next throw: figure, aiming control, drift, ball.
  void SetUpDataShowHandleControl();
  void ThrowBall(engine::Vec3 end);
  void MarkLanding(engine::Vec3 at);
  void PlayerDrink();
  void SoberUp();
  void SetImgToxic(int value);
  void ChangeDeflectedByBeer(int beerDink);
  void ResetAnimation(const std::string& name, bool loop);

 protected:
  void onStart() override;

 private:
  engine::Sequence LoadingToxics(float value, int count);
  engine::Sequence TimeWaitThrowBall(int timeCount);
  bool aimBars() const { return aimControl != ControlArrow::Nomarl; }
  void KnockoutTest();
};

}  // namespace game
