// An element of the screen overlay, laid out in 1080 x 1920 reference units.
//
// The element's rectangle has `size` and is placed by its object's local
// position (x, y), an offset from the anchor point of its parent element's
// rectangle (the whole screen for a top-level element) to the element's
// pivot. Elements draw in hierarchy order, parents before children, and the
// later one is on top. The overlay holds the objects under a UiCanvas.
#pragma once

#include "engine/Component.h"
#include "engine/Pointer.h"
#include "engine/Vec.h"

namespace engine {

struct UiRectangle {
  Vec2 min;  // reference units, origin bottom-left of the screen
  Vec2 max;
  bool contains(Vec2 point) const {
    return point.x >= min.x && point.x <= max.x && point.y >= min.y && point.y <= max.y;
  }
};

// Marks the root of the screen overlay.
class UiCanvas : public ComponentOf<UiCanvas> {
 public:
  static constexpr float kReferenceWidth = 1080;
  static constexpr float kReferenceHeight = 1920;

  // True for an object on the screen overlay: under a canvas, or one itself.
  static bool holds(const SceneObject& object);
};

class UiElement : public Component, public PointerTarget {
 public:
  Vec2 size{100, 100};      // reference units, before the object's scale
  Vec2 anchor{0.5f, 0.5f};  // in the parent's rectangle, 0 to 1
  Vec2 pivot{0.5f, 0.5f};   // in this rectangle, 0 to 1
  bool enabled = true;
  bool receivesPointer = true;  // false lets presses through to what lies below

  // The rectangle on the screen in reference units.
  UiRectangle rectangle() const;
  // Drawn and hit only while enabled and active.
  bool visible() const { return enabled && isActive(); }

  bool hitTest(Vec2 pixel) const override;
  int pointerOrder() const override;  // place in the overlay's drawing order

  // Viewport pixels per reference unit (the viewport is 9:16).
  static float pixelsPerUnit();

  // Where an object of the overlay stands, in reference units: `anchor` of
  // its nearest ancestor element's rectangle (the screen for none), plus its
  // local position. An element's pivot stands there; so does a figure's
  // origin.
  static Vec2 overlayPosition(const SceneObject& object, Vec2 anchor = {0.5f, 0.5f});
};

}  // namespace engine
