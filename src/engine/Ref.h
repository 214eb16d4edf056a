// Weak references to scene objects and to components.
//
// A reference names its target by a generation-checked id, so it reads as
// empty once the target is destroyed, whenever that happens.
//
// Cloning a template copies its components with their copy constructors.
// While a clone is being made, constructing a reference from another one
// redirects it: a reference into the template's own subtree points into the
// clone's subtree instead, and any other reference is kept as it was.
#pragma once

#include <cstdint>

#include "engine/ObjectTable.h"

namespace engine {

class SceneObject;
class Component;

// Maps template object ids to clone ids while a clone is being made.
class CloneRemap {
 public:
  static ObjectId apply(ObjectId id);
};

class ObjectRef {
 public:
  ObjectRef() = default;
  explicit ObjectRef(ObjectId id) : id_(id) {}
  ObjectRef(const SceneObject& object);  // NOLINT(google-explicit-constructor): a reference to it
  ObjectRef(const ObjectRef& other) : id_(CloneRemap::apply(other.id_)) {}
  ObjectRef& operator=(const ObjectRef& other) = default;

  SceneObject* get() const { return ObjectTable::find(id_); }
  SceneObject* operator->() const { return get(); }
  SceneObject& operator*() const { return *get(); }
  explicit operator bool() const { return get() != nullptr; }
  ObjectId id() const { return id_; }
  void reset() { id_ = {}; }

 private:
  ObjectId id_;
};

// A component is found through its object and its place on that object;
// components live exactly as long as their object.
template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(T& component);   // NOLINT(google-explicit-constructor): a reference to it
  Ref(T* component) {  // NOLINT(google-explicit-constructor)
    if (component != nullptr) *this = Ref(*component);
  }
  Ref(const Ref& other) : object_(other.object_), slot_(other.slot_) {}
  Ref& operator=(const Ref& other) = default;

  T* get() const;
  T* operator->() const { return get(); }
  T& operator*() const { return *get(); }
  explicit operator bool() const { return get() != nullptr; }
  void reset() { object_.reset(); }
  SceneObject* object() const { return object_.get(); }

 private:
  ObjectRef object_;
  std::uint32_t slot_ = 0;
};

}  // namespace engine
