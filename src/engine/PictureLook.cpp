/*
 * Flattens what the world shows into a list of 64-bit words, so that pictures can be told apart by
 * their words alone. take starts afresh and adds the camera, then the world items and outermost
 * canvases in the order of the world's components. Each canvas is walked as a tree. Every value
 * goes through the add overloads down to single words, and marks separate the items, so a value
 * that affects the picture must be added here to count.
 */
#include "engine/PictureLook.h"

#include <algorithm>
#include <cstring>

#include "engine/Camera.h"
#include "engine/SceneObject.h"
#include "engine/SkeletalFigure.h"
#include "engine/SpriteRenderer.h"
#include "engine/TextLabel.h"
#include "engine/UiImage.h"
#include "engine/World.h"

namespace engine {
namespace {

// Marks what follows, so a shown item never reads as the values of another.
enum class Mark : std::uint64_t { Camera = 1, Sprite, Figure, Image, Label, Hidden, Canvas, End };

}  // namespace

void PictureLook::take(const World& world) {
  words_.clear();
  addCamera();
  for (const Component* component : world.components()) {
    // The list may hold null entries; inactive components add nothing.
    if (component == nullptr || !component->isActive()) continue;
    if (dynamic_cast<const UiCanvas*>(component) == nullptr) {
      addWorldItem(*component);
      continue;
    }
    // An inner canvas is walked with its outer one.
    const SceneObject* parent = component->object().parent();
    if (parent == nullptr || !UiCanvas::holds(*parent)) addOverlay(component->object());
  }
}

void PictureLook::addCamera() {
  const Camera* camera = Camera::main();
  // Without a camera not even its mark is added, which differs from any camera's words.
  if (camera == nullptr) return;
  add(static_cast<std::uint64_t>(Mark::Camera));
  addPlace(camera->object());
  add(camera->fieldOfView);
  add(camera->background);
}

void PictureLook::addWorldItem(const Component& component) {
  if (const auto* renderer = dynamic_cast<const SpriteRenderer*>(&component)) {
    if (!renderer->enabled || !renderer->sprite || UiCanvas::holds(component.object())) return;
    add(static_cast<std::uint64_t>(Mark::Sprite));
    addPlace(component.object());
    add(renderer->size());
    add(renderer->sprite.get());
    add(renderer->color);
    // A negative order wraps to a large word, but different orders still give different words.
    add(static_cast<std::uint64_t>(renderer->sortingOrder));
  } else if (const auto* figure = dynamic_cast<const SkeletalFigure*>(&component)) {
    // A figure under a canvas is left to addOverlayItem, which records its overlay position
    // instead of its world place.
    if (!figure->enabled || UiCanvas::holds(component.object())) return;
    add(static_cast<std::uint64_t>(Mark::Figure));
    addPlace(component.object());
    addPose(*figure);
    add(static_cast<std::uint64_t>(figure->sortingOrder));
  }
}

// Components come first, then children in order. The Canvas and End marks bracket each object, so
// nesting shows: a parent with one child gives Canvas Canvas End End, two siblings Canvas End
// Canvas End. An inactive object leaves out its whole subtree.
void PictureLook::addOverlay(const SceneObject& object) {
  if (!object.activeInHierarchy()) return;
  add(static_cast<std::uint64_t>(Mark::Canvas));
  for (std::size_t i = 0; i < object.componentCount(); ++i) addOverlayItem(object.componentAt(i));
  for (int i = 0; i < object.childCount(); ++i) addOverlay(*object.child(i));
  add(static_cast<std::uint64_t>(Mark::End));
}

void PictureLook::addOverlayItem(const Component& component) {
  const SceneObject& object = component.object();
  const auto* element = dynamic_cast<const UiElement*>(&component);
  const auto* figure = dynamic_cast<const SkeletalFigure*>(&component);
  // Just the mark, so changes to a disabled item's values do not alter the words, while enabling
  // it does.
  if ((element != nullptr && !element->enabled) || (figure != nullptr && !figure->enabled)) {
    add(static_cast<std::uint64_t>(Mark::Hidden));
    return;
  }
  if (const auto* image = dynamic_cast<const UiImage*>(&component)) {
    const UiRectangle rectangle = image->rectangle();
    add(static_cast<std::uint64_t>(Mark::Image));
    add(rectangle.min);
    add(rectangle.max);
    add(object.rotation());
    add(image->sprite.get());
    add(image->color);
    add(static_cast<std::uint64_t>(image->fillMethod));
    add(static_cast<std::uint64_t>(image->fillFromEnd));
    add(image->clampedFill());
  } else if (const auto* label = dynamic_cast<const TextLabel*>(&component)) {
    const UiRectangle rectangle = label->rectangle();
    add(static_cast<std::uint64_t>(Mark::Label));
    add(rectangle.min);
    add(rectangle.max);
    add(object.lossyScale().y);
    add(label->fontSize);
    add(static_cast<std::uint64_t>(label->face));
    add(static_cast<std::uint64_t>(label->alignment));
    add(label->color);
    add(label->outline);
    add(label->text());
  } else if (figure != nullptr) {
    // The anchor comes from a UiElement on the same object; without one the figure is placed from
    // the middle, 0.5 on both axes.
    const auto* placed = object.getComponent<UiElement>();
    add(static_cast<std::uint64_t>(Mark::Figure));
    add(UiElement::overlayPosition(object, placed != nullptr ? placed->anchor : Vec2{0.5f, 0.5f}));
    add(object.lossyScale());
    add(object.rotation());
    addPose(*figure);
  }
}

// The number of parts can vary, so the End mark closes the list and keeps what follows from
// reading as another part.
void PictureLook::addPose(const SkeletalFigure& figure) {
  add(figure.color);
  for (const PosedPart& part : figure.pose()) {
    add(part.sprite.get());
    add(part.position);
    add(part.rotation);
    add(part.size);
  }
  add(static_cast<std::uint64_t>(Mark::End));
}

void PictureLook::addPlace(const SceneObject& object) {
  add(object.position());
  add(object.lossyScale());
  add(object.rotation());
}

// By its bits, as the browser build's library has no std::bit_cast.
void PictureLook::add(float value) {
  std::uint32_t bits = 0;
  std::memcpy(&bits, &value, sizeof bits);
  add(std::uint64_t{bits});
}

void PictureLook::add(Vec2 value) {
  add(value.x);
  add(value.y);
}

void PictureLook::add(Vec3 value) {
  add(value.x);
  add(value.y);
  add(value.z);
}

void PictureLook::add(Color value) {
  add(value.r);
  add(value.g);
  add(value.b);
  add(value.a);
}

// Whole bytes rather than a hash: no two texts can read alike.
void PictureLook::add(std::string_view text) {
  add(std::uint64_t{text.size()});
  for (std::size_t at = 0; at < text.size(); at += sizeof(std::uint64_t)) {
    std::uint64_t word = 0;
    std::memcpy(&word, text.data() + at, std::min(sizeof word, text.size() - at));
    add(word);
  }
}

// By file, not by address: a picture freed and another made in its place
// must not read alike.
void PictureLook::add(const Sprite* sprite) {
  add(std::uint64_t{sprite != nullptr});
  if (sprite != nullptr) add(std::string_view(sprite->file.native()));
}

}  // namespace engine
