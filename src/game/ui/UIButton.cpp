#include "game/ui/UIButton.h"

namespace game {

void UIButton::SetUpEvent(std::function<void()> action) {
  ClickEvent.clear();
  ClickEvent.push_back(std::move(action));
}

void UIButton::onPointerClick(const engine::PointerEvent& /*event*/) {
  // A handler may replace the handlers, so run a copy.
  const auto handlers = ClickEvent;
  for (const auto& handler : handlers) handler();
}

}  // namespace game
