// The objects and components of the loaded scenes: creation, cloning,
// activation, destruction, and the per-frame walks over components.
//
// Walks go over a list in creation order. Components added during a walk
// are appended and take part from their first activation on; destruction is
// deferred to the end of the frame, so a walk never skips or doubles a call.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/Ref.h"
#include "engine/Vec.h"

namespace engine {

class Component;
class ImmediateGui;
class PointerTarget;
class RigidBody2D;
class RigidBody3D;
class Scene;
class SceneObject;
class SequenceScheduler;
class TweenEngine;

class World {
 public:
  explicit World(SequenceScheduler& sequences);
  ~World();
  World(const World&) = delete;
  World& operator=(const World&) = delete;

  // New objects without a parent go to the active scene.
  Scene* activeScene() const { return activeScene_; }
  void setActiveScene(Scene* scene) { activeScene_ = scene; }

  SceneObject& createObject(std::string name, SceneObject* parent = nullptr);
  // Clones `original` with its components and children under `parent`,
  // keeping the original's local transform. The clone's components are
  // created once the whole clone exists.
  SceneObject& instantiate(const SceneObject& original, SceneObject* parent);
  // Deferred to the end of the frame (frame order step 11).
  void destroy(SceneObject& object);

  // While a build is open, creation callbacks wait until it closes, so a
  // builder can wire every reference before any component starts.
  class Build {
   public:
    explicit Build(World& world) : world_(world) { ++world_.buildDepth_; }
    ~Build() { world_.closeBuild(); }
    Build(const Build&) = delete;
    Build& operator=(const Build&) = delete;

   private:
    World& world_;
  };

  template <class T>
  T* findFirstActive() const {
    for (Component* component : order_)
      if (component != nullptr && isActiveComponent(*component))
        if (auto* found = dynamic_cast<T*>(component)) return found;
    return nullptr;
  }
  // In creation order; a destroyed one leaves a null, for frames at a time.
  const std::vector<Component*>& components() const { return order_; }
  // The components that can take a press, in creation order: a press looks
  // at these alone, not at every component.
  const std::vector<std::pair<Component*, const PointerTarget*>>& pointerTargets() const { return pointerTargets_; }
  std::size_t objectCount() const { return objectCount_; }

  // Frame order steps.
  void stepBodies(float dt, Vec3 gravity);
  void startPending();
  void updateAll();
  // The immediate-mode pass, by the backend that draws, after the frame: a
  // drawing step, so a const world, but the components lay out and react.
  void drawGui(ImmediateGui& gui) const;
  void destroyPending();
  void unloadScene(Scene& scene);
  void notifyApplicationQuit();

  // Called by SceneObject.
  void attach(SceneObject& object, std::unique_ptr<Component> component);
  void placeUnder(SceneObject& object, SceneObject* parent);
  void refreshActive(SceneObject& object);

 private:
  static bool isActiveComponent(const Component& component);
  static bool bySerial(const Component* a, const Component* b);  // creation order
  void closeBuild();
  void create(Component& component);
  void destroyNow(SceneObject& object);
  void joinUpdateWalk();
  void compact();
  SceneObject& cloneStructure(const SceneObject& original, SceneObject* parent,
                              std::vector<std::pair<const SceneObject*, SceneObject*>>& pairs);

  SequenceScheduler& sequences_;
  Scene* activeScene_ = nullptr;
  std::vector<Component*> order_;     // creation order; null where destroyed
  std::vector<Component*> updaters_;  // started ones that update each frame, in creation order
  std::vector<Component*> startedSinceWalk_;
  std::vector<RigidBody3D*> bodies3D_;
  std::vector<RigidBody2D*> bodies2D_;
  std::vector<std::pair<Component*, const PointerTarget*>> pointerTargets_;
  std::vector<Component*> pendingCreate_;
  std::vector<Component*> pendingStart_;  // created, not started; by serial
  std::vector<ObjectRef> pendingDestroy_;
  std::uint64_t nextSerial_ = 1;
  std::size_t objectCount_ = 0;
  int buildDepth_ = 0;
  bool startsMayBeDue_ = false;  // something was created or shown since the last start pass
  std::size_t holes_ = 0;        // the nulls in order_ and updaters_
};

}  // namespace engine
