/*
 * Swaps the sprite on this object's own image, and does nothing without one.
 */
#include "game/ui/SwitchIcon.h"

#include "engine/SceneObject.h"
#include "engine/UiImage.h"

namespace game {

void SwitchIcon::show(bool isOn) {
  if (auto* image = object().getComponent<engine::UiImage>()) image->sprite = isOn ? on : off;
}

}  // namespace game
