// The swipe arrow: it follows the finger over the table and, when the finger
// is lifted, throws the player's ball at the point under it. Sober it is a
// still picture; after drinks it shakes, harder the more he has drunk.
#pragma once

#include <string>

#include "engine/Ref.h"
#include "engine/SkeletalFigure.h"
#include "engine/Vec.h"
#include "game/flight/BehavierController.h"

namespace game {

class ArrowControl : public engine::ComponentOf<ArrowControl, BehavierController> {
 public:
  // The arrow's picture: a shake figure of the screen overlay, with the
  // still picture as child 0.
  engine::ObjectRef Arrow;
  // Where it waits, on the canvas, while no finger is on the screen: in
  // sight before the first touch, and off the rack after a throw.
  engine::Vec3 RestPoint;

  // `speed` is not used.
  void Show(int speed);
  void EnableArrowControl();
  // Sets the shake level and the player's drink drift for a drink count.
  void IncreasedVibration(int beerDink);
  // `check` true: the still arrow; false: the shake of `vibrationLevel` (0 to 3).
  void ReSetAnimation(int vibrationLevel, bool check);
  void SetAnimationArrow(const std::string& animName, engine::SkeletalFigure& skeletonAnim);

  // A pixel of the viewport (origin bottom-left) on the 1080 x 1920 canvas,
  // origin at the screen centre.
  static engine::Vec3 CanvasPoint(engine::Vec2 pixel, engine::Size screen);
  // Where a release at canvas point `p` throws.
  static engine::Vec3 ThrowTarget(engine::Vec3 p);

 protected:
  void onStart() override;
  void onUpdate() override;

 private:
  engine::SkeletalFigure* shake() const;
  void showStill();

  bool thrown_ = false;  // one throw per showing
  // At rest from its showing until the pointer goes down or moves.
  bool resting_ = true;
  engine::Vec2 shownAt_;
};

}  // namespace game
