/*
 * Lays out overlay elements and answers pointer queries about them. Nothing is cached: rectangle
 * asks overlayPosition, which asks the nearest ancestor element for its rectangle, and so on up to
 * the screen. Hit tests convert the pixel to reference units, and pointerOrder counts its way
 * through the hierarchy.
 */
#include "engine/UiElement.h"

#include "engine/Runtime.h"
#include "engine/SceneObject.h"

namespace engine {
namespace {

const UiElement* parentElement(const SceneObject& object) {
  for (const SceneObject* at = object.parent(); at != nullptr; at = at->parent())
    if (const auto* element = at->getComponent<UiElement>()) return element;
  return nullptr;
}

// Stops at the nearest canvas, the object itself included; without one the topmost ancestor
// serves.
const SceneObject& overlayRoot(const SceneObject& object) {
  const SceneObject* root = &object;
  for (const SceneObject* at = &object; at != nullptr; at = at->parent()) {
    root = at;
    if (at->getComponent<UiCanvas>() != nullptr) break;
  }
  return *root;
}

// Counts the elements drawn before `target` in a pre-order walk.
bool countBefore(const SceneObject& at, const UiElement& target, int& count) {
  // An object's own elements count before its children's, and hidden ones count too. If A and B
  // lie side by side and C is under B, they get 0, 1 and 2.
  for (std::size_t i = 0; i < at.componentCount(); ++i) {
    const auto* element = dynamic_cast<const UiElement*>(&at.componentAt(i));
    if (element == nullptr) continue;
    if (element == &target) return true;
    ++count;
  }
  for (int i = 0; i < at.childCount(); ++i)
    if (countBefore(*at.child(i), target, count)) return true;
  return false;
}

}  // namespace

bool UiCanvas::holds(const SceneObject& object) {
  for (const SceneObject* at = &object; at != nullptr; at = at->parent())
    if (at->getComponent<UiCanvas>() != nullptr) return true;
  return false;
}

float UiElement::pixelsPerUnit() {
  return static_cast<float>(Runtime::current().application().screenSize().height) / UiCanvas::kReferenceHeight;
}

Vec2 UiElement::overlayPosition(const SceneObject& object, Vec2 anchor) {
  const UiElement* parent = parentElement(object);
  const UiRectangle outer = parent != nullptr
                                ? parent->rectangle()
                                : UiRectangle{{0, 0}, {UiCanvas::kReferenceWidth, UiCanvas::kReferenceHeight}};
  const Vec2 anchorPoint{outer.min.x + anchor.x * (outer.max.x - outer.min.x),
                         outer.min.y + anchor.y * (outer.max.y - outer.min.y)};
  const Vec3 parentScale = object.parent() != nullptr ? object.parent()->lossyScale() : Vec3{1, 1, 1};
  // Only the offset is scaled, as the outer rectangle already includes its scale. On the bare
  // screen a centre anchor is (540, 960), and a local position of (0, -200) leads to (540, 760).
  const Vec3 offset = object.localPosition().scaled(parentScale);
  return {anchorPoint.x + offset.x, anchorPoint.y + offset.y};
}

// A size of 100 x 100 at scale 2 with a centred pivot at (540, 760) spans (440, 660) to (640,
// 860).
UiRectangle UiElement::rectangle() const {
  const Vec2 pivotPoint = overlayPosition(object(), anchor);
  const Vec3 scale = object().lossyScale();
  const Vec2 scaledSize{size.x * scale.x, size.y * scale.y};
  const Vec2 min{pivotPoint.x - pivot.x * scaledSize.x, pivotPoint.y - pivot.y * scaledSize.y};
  return {min, {min.x + scaledSize.x, min.y + scaledSize.y}};
}

bool UiElement::hitTest(Vec2 pixel) const {
  if (!visible() || !receivesPointer) return false;
  const float perUnit = pixelsPerUnit();
  return rectangle().contains({pixel.x / perUnit, pixel.y / perUnit});
}

int UiElement::pointerOrder() const {
  int count = 0;
  countBefore(overlayRoot(object()), *this, count);
  return count;
}

}  // namespace engine
