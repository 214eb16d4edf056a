/*
 * Leads the close button, the back key and a tap outside the card to one OnClose, which destroys
 * the object, and passes a tapped tab's index to ShowView.
 */
#include "game/ui/UIServiceBoard.h"

#include "engine/Runtime.h"
#include "engine/SceneObject.h"
#include "game/ui/UIButton.h"

namespace game {

void UIServiceBoard::onStart() {
  Close->SetUpEvent([this] { OnClose(); });
  for (std::size_t i = 0; i < Views.size(); ++i)
    Views[i]->SetUpEvent([this, i] {
      // Until ShowView is set, a tab does nothing.
      if (ShowView) ShowView(i);
    });
}

void UIServiceBoard::onUpdate() {
  if (runtime().input().keyPressed(engine::Key::Escape)) OnClose();
}

void UIServiceBoard::onPointerClick(const engine::PointerEvent& event) {
  if (!Card->hitTest(event.position)) OnClose();
}

void UIServiceBoard::OnClose() { runtime().world().destroy(object()); }

}  // namespace game
