/*
 * Compares the visible labels and pointer-handling elements with those remembered in shown_,
 * emitting a show for each newcomer and then a hide for each one gone. An object that stays
 * visible causes no event, even if it moves or changes size.
 */
#include "engine/UiTrace.h"

#include <cmath>
#include <set>

#include "engine/Pointer.h"
#include "engine/SceneObject.h"
#include "engine/TextLabel.h"
#include "engine/Trace.h"
#include "engine/World.h"

namespace engine {
namespace {

// Keeps both parts of the id, so an object with the same index but another generation gets an
// entry of its own.
std::uint64_t keyOf(ObjectId id) { return (static_cast<std::uint64_t>(id.index) << 32) | id.generation; }

std::string describe(const char* change, const std::string& name, int x, int y, int width, int height) {
  return std::string(change) + " " + name + " " + std::to_string(x) + " " + std::to_string(y) + " " +
         std::to_string(width) + " " + std::to_string(height);
}

}  // namespace

void UiTrace::record(const World& world) {
  std::set<std::uint64_t> visible;
  const float perUnit = UiElement::pixelsPerUnit();
  for (const Component* component : world.components()) {
    const auto* element = dynamic_cast<const UiElement*>(component);
    if (element == nullptr || !element->visible()) continue;
    const SceneObject& object = element->object();
    if (dynamic_cast<const TextLabel*>(element) == nullptr && !hasPointerHandler(object)) continue;
    const std::uint64_t key = keyOf(object.id());
    // An object with several matching elements is reported once, with the rectangle of the first
    // one met.
    if (!visible.insert(key).second || shown_.contains(key)) continue;
    const UiRectangle rectangle = element->rectangle();
    const auto pixel = [perUnit](float units) { return static_cast<int>(std::lround(units * perUnit)); };
    Shown entry{object.name(), pixel(rectangle.min.x), pixel(rectangle.min.y), pixel(rectangle.max.x - rectangle.min.x),
                pixel(rectangle.max.y - rectangle.min.y)};
    Trace::emit("ui", describe("show", entry.name, entry.x, entry.y, entry.width, entry.height));
    shown_.emplace(key, std::move(entry));
  }
  for (auto at = shown_.begin(); at != shown_.end();) {
    if (visible.contains(at->first)) {
      ++at;
      continue;
    }
    // Uses the remembered name and rectangle, since the object itself may be gone by now; the
    // entry must be emitted before it is erased.
    const Shown& entry = at->second;
    Trace::emit("ui", describe("hide", entry.name, entry.x, entry.y, entry.width, entry.height));
    at = shown_.erase(at);
  }
}

}  // namespace engine
