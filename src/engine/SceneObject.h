// A scene object: name, tag, active flag, place in the hierarchy, local
// transform, and the components it carries. Objects are created, cloned and
// destroyed through the World; a SceneObject is never copied.
#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/Vec.h"

namespace engine {

class Scene;
class World;

class SceneObject {
 public:
  SceneObject(World& world, std::string name);
  ~SceneObject();
  SceneObject(const SceneObject&) = delete;
  SceneObject& operator=(const SceneObject&) = delete;

  ObjectId id() const { return id_; }
  World& world() const { return *world_; }
  Scene* scene() const { return scene_; }

  const std::string& name() const { return name_; }
  const std::string& tag() const { return tag_; }
  void setTag(std::string tag) { tag_ = std::move(tag); }

  // Hiding an object hides its subtree, ends the sequences of every
  // component on it and below and stops their per-frame steps.
  bool activeSelf() const { return activeSelf_; }
  bool activeInHierarchy() const { return activeInHierarchy_; }
  void setActive(bool active);

  SceneObject* parent() const { return parent_; }
  // Keeps the local transform, so the world position follows the new parent.
  void setParent(SceneObject* parent);
  int childCount() const { return static_cast<int>(children_.size()); }
  SceneObject* child(int index) const;
  SceneObject* findChild(std::string_view name) const;

  bool markedForDestruction() const { return markedForDestruction_; }

  // Transform. Rotation is a roll about the view axis in degrees: the game's
  // sprites face the camera and never tilt.
  Vec3 localPosition() const { return localPosition_; }
  void setLocalPosition(Vec3 position) { localPosition_ = position; }
  Vec3 localScale() const { return localScale_; }
  void setLocalScale(Vec3 scale) { localScale_ = scale; }
  float localRotation() const { return localRotation_; }
  void setLocalRotation(float degrees) { localRotation_ = degrees; }
  Vec3 position() const;  // world
  void setPosition(Vec3 world);
  Vec3 lossyScale() const;
  float rotation() const;  // world roll in degrees

  template <class T, class... Args>
  T& addComponent(Args&&... args) {
    auto component = std::make_unique<T>(std::forward<Args>(args)...);
    T& result = *component;
    attach(std::move(component));
    return result;
  }
  // The first component of type T (or derived from it), or null.
  template <class T>
  T* getComponent() const {
    for (const auto& component : components_)
      if (auto* found = dynamic_cast<T*>(component.get())) return found;
    return nullptr;
  }
  std::size_t componentCount() const { return components_.size(); }
  Component& componentAt(std::size_t slot) const { return *components_[slot]; }

 private:
  friend class World;

  // The world transform, found in one walk up the parents.
  struct Placement {
    Vec3 position;
    Vec3 scale;
    float rotation;
  };
  Placement placement() const;

  void attach(std::unique_ptr<Component> component);

  World* world_;
  ObjectId id_;
  Scene* scene_ = nullptr;
  std::string name_;
  std::string tag_ = "Untagged";
  bool activeSelf_ = true;
  bool activeInHierarchy_ = false;  // set by the World when placed
  bool markedForDestruction_ = false;
  SceneObject* parent_ = nullptr;
  std::vector<SceneObject*> children_;
  std::vector<std::unique_ptr<Component>> components_;
  Vec3 localPosition_;
  Vec3 localScale_{1, 1, 1};
  float localRotation_ = 0;
};

template <class T>
Ref<T>::Ref(T& component) : object_(component.object()), slot_(static_cast<const Component&>(component).slot_) {}

template <class T>
T* Ref<T>::get() const {
  SceneObject* owner = object_.get();
  return owner == nullptr ? nullptr : static_cast<T*>(&owner->componentAt(slot_));
}

}  // namespace engine
