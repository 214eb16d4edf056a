/*
 * Gives a button its press feedback and runs its click handlers. Down and up form a pair: down
 * enlarges the button, sinks its children and swaps the picture, and up reverses each step from
 * the state kept between them.
 */
#include "game/ui/UIButton.h"

#include "engine/SceneObject.h"
#include "engine/UiImage.h"
#include "game/sound/InterfaceSounds.h"

namespace game {
namespace {

constexpr float kPressedScale = 1.2f;

}  // namespace

void UIButton::onStart() {
  if (engine::SceneObject* current = object().parent()) parent = *current;
  // Both press and release scale from this stored value, so repeated presses cannot build up: a
  // rest scale of 1 gives 1.2 while held and 1 again after.
  localScaleOld = object().localScale();
}

void UIButton::SetUpEvent(std::function<void()> action) {
  ClickEvent.clear();
  ClickEvent.push_back(std::move(action));
}

void UIButton::ReturnParent() { object().setParent(parent.get()); }

void UIButton::showFace(const std::shared_ptr<const engine::Sprite>& picture) {
  if (auto* face = object().getComponent<engine::UiImage>()) face->sprite = picture;
}

void UIButton::moveContent(float dy) {
  for (int i = 0; i < object().childCount(); ++i) {
    engine::SceneObject& child = *object().child(i);
    engine::Vec3 at = child.localPosition();
    at.y += dy;
    child.setLocalPosition(at);
  }
}

void UIButton::onPointerDown(const engine::PointerEvent& /*event*/) {
  object().setLocalScale(localScaleOld * kPressedScale);
  // The flag lets the children sink once per press. With a pressedSink of 4 they move by -4 here
  // and by +4 on release.
  if (!pressed_) moveContent(-pressedSink);
  pressed_ = true;
  if (pressedPicture) {
    if (const auto* face = object().getComponent<engine::UiImage>()) restingPicture_ = face->sprite;
    showFace(pressedPicture);
  }
  if (InterfaceSounds* sounds = InterfaceSounds::Instance()) sounds->PlayTap();
}

void UIButton::onPointerUp(const engine::PointerEvent& /*event*/) {
  object().setLocalScale(localScaleOld);
  // A release without a press must not lift the children.
  if (pressed_) moveContent(pressedSink);
  pressed_ = false;
  if (pressedPicture) showFace(restingPicture_);
}

void UIButton::onPointerClick(const engine::PointerEvent& /*event*/) {
  // A handler may replace the handlers, so run a copy.
  const auto handlers = ClickEvent;
  for (const auto& handler : handlers) handler();
}

}  // namespace game
