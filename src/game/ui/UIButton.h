// The button every screen wires in code: a click runs its handlers.
#pragma once

#include <functional>
#include <vector>

#include "engine/Component.h"
#include "engine/Pointer.h"

namespace game {

class UIButton : public engine::ComponentOf<UIButton>, public engine::PointerHandler {
 public:
  std::vector<std::function<void()>> ClickEvent;  // run in order on a click

  // Leaves `action` as the one handler.
  void SetUpEvent(std::function<void()> action);
  void ClearEvent() { ClickEvent.clear(); }

  void onPointerClick(const engine::PointerEvent& event) override;
};

}  // namespace game
