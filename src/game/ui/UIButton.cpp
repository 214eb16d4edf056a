#include "game/ui/UIButton.h"

#include "engine/SceneObject.h"
#include "game/sound/InterfaceSounds.h"

namespace game {
namespace {

constexpr float kPressedScale = 1.2f;

}  // namespace

void UIButton::onStart() {
  if (engine::SceneObject* current = object().parent()) parent = *current;
  localScaleOld = object().localScale();
}

void UIButton::SetUpEvent(std::function<void()> action) {
  ClickEvent.clear();
  ClickEvent.push_back(std::move(action));
}

void UIButton::ReturnParent() { object().setParent(parent.get()); }

void UIButton::onPointerDown(const engine::PointerEvent& /*event*/) {
  object().setLocalScale(localScaleOld * kPressedScale);
  if (InterfaceSounds* sounds = InterfaceSounds::Instance()) sounds->PlayTap();
}

void UIButton::onPointerUp(const engine::PointerEvent& /*event*/) { object().setLocalScale(localScaleOld); }

void UIButton::onPointerClick(const engine::PointerEvent& /*event*/) {
  // A handler may replace the handlers, so run a copy.
  const auto handlers = ClickEvent;
  for (const auto& handler : handlers) handler();
}

}  // namespace game
