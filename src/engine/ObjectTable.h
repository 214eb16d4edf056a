// The process-wide table of live scene objects, addressed by generation-
// checked ids. A slot's generation grows every time its object is destroyed,
// so an id held past its object's lifetime never finds a newer object.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

namespace engine {

class SceneObject;

struct ObjectId {
  std::uint32_t index = 0;
  std::uint32_t generation = 0;  // 0 never names an object
  friend constexpr bool operator==(ObjectId, ObjectId) = default;
};

class ObjectTable {
 public:
  static ObjectId insert(std::unique_ptr<SceneObject> object);
  static SceneObject* find(ObjectId id) {
    auto& slots = instance_.slots_;
    if (id.index >= slots.size()) return nullptr;
    const Slot& slot = slots[id.index];
    return slot.generation == id.generation ? slot.object.get() : nullptr;
  }
  // Frees the object; every id of it reads as empty afterwards.
  static void erase(ObjectId id);

 private:
  struct Slot {
    std::unique_ptr<SceneObject> object;
    std::uint32_t generation = 1;
  };
  // A plain static, not a function-local one: find runs on every Ref access,
  // and a local would pay its guard check each time.
  static ObjectTable instance_;

  std::vector<Slot> slots_;
  std::vector<std::uint32_t> free_;
};

}  // namespace engine
