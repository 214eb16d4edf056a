/*
 * Reuses freed slots before growing the table, so indices stay dense and the generation alone
 * tells a slot's successive objects apart.
 */
#include "engine/ObjectTable.h"

#include <utility>

#include "engine/SceneObject.h"

namespace engine {

ObjectTable ObjectTable::instance_;

ObjectId ObjectTable::insert(std::unique_ptr<SceneObject> object) {
  ObjectTable& self = instance_;
  std::uint32_t index;
  if (!self.free_.empty()) {
    index = self.free_.back();
    self.free_.pop_back();
  } else {
    index = static_cast<std::uint32_t>(self.slots_.size());
    self.slots_.emplace_back();
  }
  Slot& slot = self.slots_[index];
  slot.object = std::move(object);
  return {index, slot.generation};
}

void ObjectTable::erase(ObjectId id) {
  ObjectTable& self = instance_;
  if (find(id) == nullptr) return;
  // Move out first: the object's destructor may look objects up.
  std::unique_ptr<SceneObject> dying = std::move(self.slots_[id.index].object);
  // Raised before the destructor runs, so a lookup of the dying object's id already gives null.
  // The slot is free again by then, and an insert from the destructor may take it.
  ++self.slots_[id.index].generation;
  self.free_.push_back(id.index);
  dying.reset();
}

}  // namespace engine
