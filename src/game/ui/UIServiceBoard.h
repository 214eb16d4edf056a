// The board the services show over the game (a leaderboard, the
// achievements): closed by its close button, a tap outside its card or the
// back key, and then gone. Its view tabs ask the services for another view,
// which replaces the board when it comes.
#pragma once

#include <cstddef>
#include <functional>
#include <vector>

#include "engine/Component.h"
#include "engine/Pointer.h"
#include "engine/Ref.h"
#include "engine/UiImage.h"

namespace game {

class UIButton;

class UIServiceBoard : public engine::ComponentOf<UIServiceBoard>, public engine::PointerHandler {
 public:
  engine::Ref<UIButton> Close;
  engine::Ref<engine::UiImage> Card;
  std::vector<engine::Ref<UIButton>> Views;
  std::function<void(std::size_t)> ShowView;

  void OnClose();
  // A tap that began and ended on the shade, outside the card.
  void onPointerClick(const engine::PointerEvent& event) override;

 protected:
  void onStart() override;
  void onUpdate() override;
};

}  // namespace game
