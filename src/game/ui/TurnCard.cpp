/*
 * Holds a one-shot tap handler behind a full-screen card whose text and buttons change with the
 * state of the turn. Show arms the handler, and the tap hides the card and uses it up.
 */
#include "game/ui/TurnCard.h"

#include <utility>

#include "engine/SceneObject.h"

namespace game {

void TurnCard::Show(const std::string& name, std::function<void()> onTap) {
  name_ = name;
  // Needs name_ already set, as it builds the title from it; it also undoes an earlier waiting or
  // ended state.
  SetWaiting(false);
  onTap_ = std::move(onTap);
  object().setActive(true);
}

bool TurnCard::Shown() const { return object().activeInHierarchy(); }

void TurnCard::SetWaiting(bool waiting) {
  Title->setText(waiting ? "Waiting for " + name_ : name_ + "'s turn");
  if (Hint) Hint->object().setActive(!waiting);
  if (Resign) Resign->object().setActive(waiting);
}

void TurnCard::SetEnded(const std::string& text) {
  Title->setText(text);
  if (Hint) Hint->object().setActive(false);
  if (Resign) Resign->object().setActive(false);
}

bool TurnCard::ResignAt(engine::Vec2 position) const {
  return Resign && Resign->object().activeInHierarchy() && Resign->hitTest(position);
}

void TurnCard::onPointerClick(const engine::PointerEvent& /*event*/) {
  // With no handler armed, a tap leaves the card up.
  if (!onTap_) return;
  object().setActive(false);
  // Taken out first: the handler may show the card again.
  std::exchange(onTap_, nullptr)();
}

}  // namespace game
