// The button every screen wires in code: it grows by a fifth while a finger
// holds it, showing its pressed picture when it has one, and a click runs
// its handlers.
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "engine/Component.h"
#include "engine/Pointer.h"
#include "engine/Ref.h"
#include "engine/Sprite.h"
#include "engine/Vec.h"

namespace game {

class UIButton : public engine::ComponentOf<UIButton>, public engine::PointerHandler {
 public:
  engine::ObjectRef parent;                              // the parent at first activation
  engine::Vec3 localScaleOld{1, 1, 1};                   // the rest scale, kept for the button's life
  std::vector<std::function<void()>> ClickEvent;         // run in order on a click
  std::shared_ptr<const engine::Sprite> pressedPicture;  // none: the face stays as it is
  float pressedSink = 0;                                 // how far the caption and icon go down with the pressed face

  // Leaves `action` as the one handler.
  void SetUpEvent(std::function<void()> action);
  void ClearEvent() { ClickEvent.clear(); }
  // Back under the parent it had at first activation.
  void ReturnParent();

  void onPointerDown(const engine::PointerEvent& event) override;
  void onPointerUp(const engine::PointerEvent& event) override;
  void onPointerClick(const engine::PointerEvent& event) override;

 protected:
  void onStart() override;

 private:
  void showFace(const std::shared_ptr<const engine::Sprite>& picture);
  void moveContent(float dy);

  std::shared_ptr<const engine::Sprite> restingPicture_;
  bool pressed_ = false;
};

}  // namespace game
