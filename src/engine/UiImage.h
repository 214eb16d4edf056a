// An image of the screen overlay, with an optional fill for gauges.
#pragma once

#include <memory>

#include "engine/Color.h"
#include "engine/Sprite.h"
#include "engine/UiElement.h"

namespace engine {

enum class FillMethod { None, Horizontal, Vertical };

class UiImage : public ComponentOf<UiImage, UiElement> {
 public:
  std::shared_ptr<const Sprite> sprite;  // none: a plain rectangle of `color`
  Color color;
  FillMethod fillMethod = FillMethod::None;
  bool fillFromEnd = false;  // fill from the right (or top) instead of the left (or bottom)
  float fillAmount = 1;      // 0 to 1, the shown part of the image

  float clampedFill() const { return fillAmount < 0 ? 0 : fillAmount > 1 ? 1 : fillAmount; }
};

}  // namespace engine
