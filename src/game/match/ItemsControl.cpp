/*
 * Hides an item until its cup is hit, then records the bonus and plays a single reveal that ends
 * by destroying the object. SetupData has to run first, because it sets the picture and the type
 * that ShowItemByType compares with.
 */
#include "game/match/ItemsControl.h"

#include <string>

#include "engine/Log.h"
#include "engine/Runtime.h"
#include "engine/SceneObject.h"
#include "engine/Sprite.h"
#include "engine/World.h"
#include "game/match/PagePlayController.h"
#include "game/model/ModelControl.h"
#include "game/player/PlayerController.h"

namespace game {
namespace {

// Each fade step waits less than a frame, so the fade moves once a frame.
constexpr float kFadeStepWait = 0.005f;
constexpr float kFadeStep = 0.02f;
constexpr float kHoldTime = 0.5f;
constexpr float kFadeOutFloor = 0.05f;
constexpr float kGoneAlpha = 0.1f;

}  // namespace

// The index must be 0 to 3, as the array access does not check it.
std::shared_ptr<const engine::Sprite> ItemsControl::LoadSprite(int indextSprite) const {
  return runtime().resources().load<engine::Sprite>(std::string("Items/") +
                                                    spriteName[static_cast<std::size_t>(indextSprite)]);
}

void ItemsControl::SetupData(int indextSprite, ItemsType type) {
  object().setActive(false);
  itemRenderer->sprite = LoadSprite(indextSprite);
  itemsType = type;
}

void ItemsControl::ShowItemByType(ItemsType type) {
  engine::Log::debug(std::string(ItemsTypeName(type)));
  // Set before the type test, so the bonus counts even when this item stays hidden.
  ModelControl::BonusItem = type;
  if (type != itemsType) return;
  OnShowItem();
  Notification(type);
}

void ItemsControl::OnShowItem() {
  // Clearing alpha before activation keeps the item from flashing at full strength.
  ResetColor();
  object().setActive(true);
  startSequence(AnimationFadeInFadeOut());
}

void ItemsControl::ResetColor() { applyAlpha(0); }

engine::Sequence ItemsControl::AnimationFadeInFadeOut() {
  float alpha = 0;
  applyAlpha(alpha);
  while (alpha + kFadeStep <= 1) {
    co_await engine::Wait{kFadeStepWait};
    alpha += kFadeStep;
    applyAlpha(alpha);
  }
  co_await engine::Wait{kHoldTime};
  // Rounding can stop the steps at about 0.98, so full strength is set outright.
  alpha = 1;
  applyAlpha(alpha);
  while (alpha - kFadeStep > kFadeOutFloor) {
    co_await engine::Wait{kFadeStepWait};
    alpha -= kFadeStep;
    applyAlpha(alpha);
    // Reached after about 45 steps down from 1.
    if (alpha < kGoneAlpha) {
      OnHold();
      co_return;
    }
  }
}

void ItemsControl::OnHold() { object().world().destroy(object()); }

void ItemsControl::Notification(ItemsType type) {
  if (type == ItemsType::SoberUp) PagePlayController::Instance()->Player->SoberUp();
}

void ItemsControl::applyAlpha(float alpha) { itemRenderer->color.a = alpha; }

}  // namespace game
