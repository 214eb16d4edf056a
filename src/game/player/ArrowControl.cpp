/*
 * Turns the pointer into a throw and sets how hard the arrow shakes. Show arms one throw and puts
 * the arrow at rest; while aiming is accepted, onUpdate moves it, and a release sends its canvas
 * point through ThrowTarget to the player's ThrowBall. IncreasedVibration works apart from this:
 * it maps a drink count to a shake level and to the drift stored on the player, and ReSetAnimation
 * swaps the still picture and the shake figure.
 */
#include "game/player/ArrowControl.h"

#include <string>

#include "engine/Log.h"
#include "engine/Runtime.h"
#include "engine/SceneObject.h"
#include "engine/SkeletonAtlasCache.h"
#include "engine/UiElement.h"
#include "game/match/PagePlayController.h"
#include "game/model/DataLevel.h"
#include "game/model/ModelControl.h"
#include "game/player/PlayerController.h"

namespace game {
namespace {

constexpr float kDriftPerLevel = 0.4f;  // world units to the right per shake level
constexpr int kTopLevel = 3;
constexpr float kUnitsPerWorldUnit = 100;  // canvas units per world unit on the rack's plane
constexpr float kAimHeight = 1.5f;         // the world height of the screen centre
constexpr float kAimDepth = -3;

}  // namespace

engine::Vec3 ArrowControl::CanvasPoint(engine::Vec2 pixel, engine::Size screen) {
  const float width = engine::UiCanvas::kReferenceWidth;
  const float height = engine::UiCanvas::kReferenceHeight;
  return {pixel.x / static_cast<float>(screen.width) * width - width / 2,
          pixel.y / static_cast<float>(screen.height) * height - height / 2, 0};
}

// Carries on from CanvasPoint: on a 540 x 960 screen, pixel (270, 720) is canvas point (0, 480),
// which becomes world point (0, 4.8 + 1.5, -3) = (0, 6.3, -3).
engine::Vec3 ArrowControl::ThrowTarget(engine::Vec3 p) {
  return {p.x / kUnitsPerWorldUnit, p.y / kUnitsPerWorldUnit + kAimHeight, kAimDepth};
}

void ArrowControl::onStart() {
  const auto level = runtime().resources().load<DataLevel>("Easy/Level_1");
  engine::Log::debug("____________" + (level ? std::to_string(level->GetAmountCup()) : std::string("?")));
  showStill();
}

void ArrowControl::onUpdate() {
  if (!ModelControl::AcceptsAim()) return;
  const engine::Input& input = runtime().input();
  // A press on a button or the console is theirs; the arrow stays where it was.
  if (input.touchCount() > 1 || runtime().pointer().pressTaken()) return;
  const engine::Vec2 pointer = input.pointerPosition();
  // The comparison with shownAt_ keeps a pointer left where the last throw ended from pulling the
  // arrow off RestPoint.
  if (input.pointerHeld() || pointer.x != shownAt_.x || pointer.y != shownAt_.y) resting_ = false;
  const engine::Vec3 p = resting_ ? RestPoint : CanvasPoint(pointer, runtime().application().screenSize());
  MoveUpdate(p);
  if (!input.pointerReleased() || thrown_) return;
  PagePlayController* match = PagePlayController::Instance();
  if (match == nullptr || !match->Player) return;
  // Set before the call, so a Show made from inside ThrowBall would keep its own reset. Without a
  // match or player the throw is not used up.
  thrown_ = true;
  match->Player->ThrowBall(ThrowTarget(p));
}

void ArrowControl::Show(int /*speed*/) {
  thrown_ = false;
  resting_ = true;
  shownAt_ = runtime().input().pointerPosition();
  object().setLocalPosition(RestPoint);
  object().setActive(true);
}

// Despite its name this hides the arrow; Show brings it back.
void ArrowControl::EnableArrowControl() { object().setActive(false); }

void ArrowControl::IncreasedVibration(int beerDink) {
  if (beerDink == 0) {
    ReSetAnimation(0, true);
    return;
  }
  // From here on a match with a player must exist; a count of 0 has already returned without
  // needing one.
  PlayerController& player = *PagePlayController::Instance()->Player;
  if (beerDink == 2 || beerDink == 3) {
    ReSetAnimation(0, false);
    player.deflectedByBeer = kDriftPerLevel;
    return;
  }
  // Integer division: 1 gives level 0 and no drift, 4 gives level 1 and 0.4, 7 gives level 2 and
  // 0.8. From 9 up it is level 3 and 1.2; the cap keeps 12 from asking for level 4.
  const int level = beerDink < 12 ? beerDink / 3 : kTopLevel;
  ReSetAnimation(level, false);
  player.deflectedByBeer = static_cast<float>(level) * kDriftPerLevel;
}

void ArrowControl::ReSetAnimation(int vibrationLevel, bool check) {
  if (check) {
    showStill();
    return;
  }
  engine::SkeletalFigure* figure = shake();
  if (figure == nullptr) return;
  figure->enabled = true;
  if (engine::SceneObject* still = Arrow->child(0)) still->setActive(false);
  SetAnimationArrow(ModelControl::HandlesShaking.at(static_cast<std::size_t>(vibrationLevel)), *figure);
}

void ArrowControl::SetAnimationArrow(const std::string& animName, engine::SkeletalFigure& skeletonAnim) {
  skeletonAnim.setAnimation(0, animName, true);
  engine::SkeletonAtlasCache::clear();
}

engine::SkeletalFigure* ArrowControl::shake() const {
  return Arrow ? Arrow->getComponent<engine::SkeletalFigure>() : nullptr;
}

void ArrowControl::showStill() {
  if (engine::SkeletalFigure* figure = shake()) figure->enabled = false;
  if (Arrow)
    if (engine::SceneObject* still = Arrow->child(0)) still->setActive(true);
}

}  // namespace game
