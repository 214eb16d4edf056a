// The card between two players' turns: "NAME's turn" over the whole screen,
// so the phone can change hands before the table shows; a tap goes on.
#pragma once

#include <functional>
#include <string>

#include "engine/Component.h"
#include "engine/Pointer.h"
#include "engine/Ref.h"
#include "engine/TextLabel.h"
#include "engine/UiImage.h"
#include "engine/Vec.h"

namespace game {

class TurnCard : public engine::ComponentOf<TurnCard>, public engine::PointerHandler {
 public:
  engine::Ref<engine::TextLabel> Title;
  engine::Ref<engine::TextLabel> Hint;  // may be absent
  // The face of the button shown while waiting; may be absent. The game is
  // held then, so its taps are looked for by whoever holds it (ResignAt).
  engine::Ref<engine::UiImage> Resign;

  // Shows the card for `name`; the tap that hides it runs `onTap`.
  void Show(const std::string& name, std::function<void()> onTap);
  bool Shown() const;
  // While the thrower's turn has not come from the other device: "Waiting
  // for NAME", and no prompt to tap.
  void SetWaiting(bool waiting);
  // The match ended off the table while the card was up (a side resigned,
  // or ran out of time): `text` stays, with no prompt to tap.
  void SetEnded(const std::string& text);
  // Whether `position` (viewport pixels) is on the shown Resign button.
  bool ResignAt(engine::Vec2 position) const;

  void onPointerClick(const engine::PointerEvent& event) override;

 private:
  std::string name_;
  std::function<void()> onTap_;
};

}  // namespace game
