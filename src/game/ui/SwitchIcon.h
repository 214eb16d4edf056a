// The picture of an on/off switch, which follows the switch's state.
#pragma once

#include <memory>

#include "engine/Component.h"
#include "engine/Sprite.h"

namespace game {

class SwitchIcon : public engine::ComponentOf<SwitchIcon> {
 public:
  std::shared_ptr<const engine::Sprite> on;
  std::shared_ptr<const engine::Sprite> off;

  // Shows the matching picture on this object's image.
  void show(bool isOn);
};

}  // namespace game
