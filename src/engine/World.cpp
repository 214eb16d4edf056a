/*
 * Creates, clones, moves and destroys scene objects and drives their components' callbacks. Each
 * component gets a rising serial when attached, which orders the walks. On an active object it
 * gets onCreate, waits in pendingStart_ until startPending runs onStart, and joins the update walk
 * at the next updateAll. destroy only queues an object; destroyPending later runs onDestroy and
 * empties its places in the lists, and compact closes the holes. Callbacks may change the world
 * while a walk runs, which is why the start, update and quit walks go by index.
 */
#include "engine/World.h"

#include <algorithm>
#include <utility>

#include "engine/Component.h"
#include "engine/Failure.h"
#include "engine/Pointer.h"
#include "engine/RigidBody.h"
#include "engine/Scene.h"
#include "engine/SceneObject.h"
#include "engine/Sequence.h"

namespace engine {
namespace {

using ClonePairs = std::vector<std::pair<ObjectId, ObjectId>>;
// Old and new object ids of the clone in progress on this thread, or null outside one. The list
// lives in instantiate's stack frame; CloneScope puts the previous pointer back, so a nested clone
// leaves the outer one's remapping intact.
thread_local const ClonePairs* activeClone = nullptr;

class CloneScope {
 public:
  explicit CloneScope(const ClonePairs& pairs) : previous_(std::exchange(activeClone, &pairs)) {}
  ~CloneScope() { activeClone = previous_; }
  CloneScope(const CloneScope&) = delete;
  CloneScope& operator=(const CloneScope&) = delete;

 private:
  const ClonePairs* previous_;
};

void collectSubtree(SceneObject& object, std::vector<SceneObject*>& out) {
  out.push_back(&object);
  for (int i = 0; i < object.childCount(); ++i) collectSubtree(*object.child(i), out);
}

template <class Callback>
void guarded(Component& component, const char* step, Callback callback) {
  try {
    callback();
  } catch (...) {
    reportCurrentException(component.typeName() + "." + step + " on \"" + component.object().name() + "\"");
  }
}

}  // namespace

// An id from the cloned subtree becomes its copy's id; one that points outside it, or is looked up
// outside a clone, comes back unchanged.
ObjectId CloneRemap::apply(ObjectId id) {
  if (activeClone == nullptr) return id;
  for (const auto& [original, copy] : *activeClone)
    if (original == id) return copy;
  return id;
}

World::World(SequenceScheduler& sequences) : sequences_(sequences) {}

World::~World() = default;

bool World::isActiveComponent(const Component& component) { return component.owner_->activeInHierarchy_; }

bool World::bySerial(const Component* a, const Component* b) { return a->serial_ < b->serial_; }

SceneObject& World::createObject(std::string name, SceneObject* parent) {
  auto object = std::make_unique<SceneObject>(*this, std::move(name));
  SceneObject& created = *object;
  created.id_ = ObjectTable::insert(std::move(object));
  ++objectCount_;
  placeUnder(created, parent);
  return created;
}

SceneObject& World::cloneStructure(const SceneObject& original, SceneObject* parent,
                                   std::vector<std::pair<const SceneObject*, SceneObject*>>& pairs) {
  SceneObject& copy = createObject(original.name_, parent);
  copy.tag_ = original.tag_;
  copy.localPosition_ = original.localPosition_;
  copy.localScale_ = original.localScale_;
  copy.localRotation_ = original.localRotation_;
  copy.setActive(original.activeSelf_);
  pairs.emplace_back(&original, &copy);
  for (const SceneObject* child : original.children_) cloneStructure(*child, &copy, pairs);
  return copy;
}

// Copies in two passes, first the objects and then their components. Each copy thus has an id
// before a component is cloned, and a reference within the subtree can be turned to the copy
// whichever comes first.
SceneObject& World::instantiate(const SceneObject& original, SceneObject* parent) {
  Build build(*this);
  std::vector<std::pair<const SceneObject*, SceneObject*>> pairs;
  SceneObject& root = cloneStructure(original, parent, pairs);
  ClonePairs ids;
  for (const auto& [from, to] : pairs) ids.emplace_back(from->id_, to->id_);
  CloneScope scope(ids);
  for (const auto& [from, to] : pairs)
    for (const auto& component : from->components_) attach(*to, component->clone());
  return root;
}

// Only marks and queues, so a callback may destroy its own object and go on running. A second call
// finds the mark and queues nothing.
void World::destroy(SceneObject& object) {
  if (object.markedForDestruction_) return;
  object.markedForDestruction_ = true;
  pendingDestroy_.emplace_back(object);
}

void World::attach(SceneObject& object, std::unique_ptr<Component> component) {
  Component& added = *component;
  added.owner_ = &object;
  added.serial_ = nextSerial_++;
  added.slot_ = static_cast<std::uint32_t>(object.components_.size());
  added.orderIndex_ = order_.size();
  order_.push_back(&added);
  if (auto* body = dynamic_cast<RigidBody3D*>(&added))
    bodies3D_.push_back(body);
  else if (auto* flatBody = dynamic_cast<RigidBody2D*>(&added))
    bodies2D_.push_back(flatBody);
  if (const auto* target = dynamic_cast<const PointerTarget*>(&added)) pointerTargets_.emplace_back(&added, target);
  object.components_.push_back(std::move(component));
  if (object.activeInHierarchy_) create(added);
}

void World::create(Component& component) {
  // While a build is open creation is only queued, so no onCreate sees a half-built group of
  // objects.
  if (buildDepth_ > 0) {
    pendingCreate_.push_back(&component);
    return;
  }
  // Set before onCreate runs, so that hiding and showing the object from within it cannot create
  // the component a second time.
  component.created_ = true;
  startsMayBeDue_ = true;
  // Usually the newest; a component shown late goes back to its place.
  pendingStart_.insert(std::upper_bound(pendingStart_.begin(), pendingStart_.end(), &component, bySerial), &component);
  guarded(component, "onCreate", [&] { component.onCreate(); });
}

void World::closeBuild() {
  if (--buildDepth_ > 0) return;
  // Moved out first, because an onCreate may open a build of its own, which uses pendingCreate_
  // again.
  std::vector<Component*> pending = std::move(pendingCreate_);
  pendingCreate_.clear();
  std::stable_sort(pending.begin(), pending.end(), bySerial);
  // A component hidden and shown again during the build is queued twice, and the created_ test
  // skips the repeat. One that is hidden now is left to refreshActive.
  for (Component* component : pending)
    if (!component->created_ && isActiveComponent(*component)) create(*component);
}

// Moves an object with everything below it from its old list to the new parent's or the scene's
// roots. Without a parent it goes to the active scene, even if it came from another one.
void World::placeUnder(SceneObject& object, SceneObject* parent) {
  auto unlink = [&object](std::vector<SceneObject*>& list) { std::erase(list, &object); };
  if (object.parent_ != nullptr)
    unlink(object.parent_->children_);
  else if (object.scene_ != nullptr)
    unlink(object.scene_->roots_);

  object.parent_ = parent;
  Scene* scene = parent != nullptr ? parent->scene_ : activeScene_;
  ENGINE_ASSERT(scene != nullptr, "objects are created into a loaded scene");
  if (parent != nullptr)
    parent->children_.push_back(&object);
  else if (scene != nullptr)
    scene->roots_.push_back(&object);
  std::vector<SceneObject*> subtree;
  collectSubtree(object, subtree);
  for (SceneObject* member : subtree) member->scene_ = scene;
  refreshActive(object);
}

// Works in two steps: first the flags of the whole subtree, then the creation of components shown
// for the first time. An onCreate thus finds the flags settled, and creation goes by serial, not
// by place in the tree.
void World::refreshActive(SceneObject& object) {
  std::vector<Component*> shown;
  auto visit = [&](auto& self, SceneObject& at) -> void {
    const bool parentActive = at.parent_ == nullptr || at.parent_->activeInHierarchy_;
    const bool active = at.activeSelf_ && parentActive;
    // An unchanged object ends the descent, since the states below depend on its ancestors only
    // through this flag.
    if (active == at.activeInHierarchy_) return;
    at.activeInHierarchy_ = active;
    if (active) startsMayBeDue_ = true;
    for (const auto& component : at.components_) {
      if (!active)
        sequences_.stopAll(*component);
      else if (!component->created_)
        shown.push_back(component.get());
    }
    for (SceneObject* child : at.children_) self(self, *child);
  };
  visit(visit, object);
  std::stable_sort(shown.begin(), shown.end(), bySerial);
  for (Component* component : shown)
    if (!component->created_ && isActiveComponent(*component)) create(*component);
}

void World::stepBodies(float dt, Vec3 gravity) {
  if (dt == 0) return;
  for (RigidBody3D* body : bodies3D_)
    if (isActiveComponent(*body)) body->step(dt, gravity);
  for (RigidBody2D* body : bodies2D_)
    if (isActiveComponent(*body)) body->step(dt);
}

// Walks only the components waiting to start, in creation order. One created
// by an onStart starts in this same pass when it comes later in that order,
// as in a walk over all components; serials never change, so the order holds.
void World::startPending() {
  // What still waits is hidden, and only a creation or a showing changes that.
  if (!startsMayBeDue_) return;
  // Cleared before the walk, so that a creation or showing by an onStart sets it again for the
  // next call.
  startsMayBeDue_ = false;
  for (std::size_t next = 0; next < pendingStart_.size();) {
    Component* component = pendingStart_[next];
    if (!isActiveComponent(*component)) {
      ++next;
      continue;
    }
    pendingStart_.erase(pendingStart_.begin() + static_cast<std::ptrdiff_t>(next));
    component->started_ = true;
    startedSinceWalk_.push_back(component);
    guarded(*component, "onStart", [&] { component->onStart(); });
    // onStart may have changed the list, so the place is searched anew. With 2 (hidden), 5 and 8
    // waiting, 5 starts and creates 9: the list is now 2, 8, 9, and the walk goes on at index 1
    // with 8.
    next = static_cast<std::size_t>(std::upper_bound(pendingStart_.begin(), pendingStart_.end(), component, bySerial) -
                                    pendingStart_.begin());
  }
}

// Only started components are walked, so the many that wait on hidden
// objects cost nothing; those started since the last walk join it in order.
void World::updateAll() {
  if (!startedSinceWalk_.empty()) joinUpdateWalk();
  const std::size_t count = updaters_.size();
  for (std::size_t i = 0; i < count; ++i) {
    Component* component = updaters_[i];
    if (component == nullptr || !isActiveComponent(*component)) continue;
    guarded(*component, "onUpdate", [&] { component->onUpdate(); });
    // A component that wants no more updates leaves a hole instead of shifting the others under
    // the loop. Clearing inUpdateWalk_ keeps destroyNow from using its outdated index.
    if (!component->updatesEachFrame_) {
      updaters_[i] = nullptr;
      component->inUpdateWalk_ = false;
      ++holes_;
    }
  }
}

// Started components only, as in the update walk; one added meanwhile waits
// for the next pass.
void World::drawGui(ImmediateGui& gui) const {
  const std::size_t count = order_.size();
  for (std::size_t i = 0; i < count; ++i) {
    Component* component = order_[i];
    if (component == nullptr || !component->drawsGui_ || !component->started_ || !isActiveComponent(*component))
      continue;
    guarded(*component, "onGui", [&] { component->onGui(gui); });
  }
}

void World::joinUpdateWalk() {
  std::stable_sort(startedSinceWalk_.begin(), startedSinceWalk_.end(), bySerial);
  // Holes must go before the merge, because bySerial would dereference them.
  holes_ -= std::erase(updaters_, nullptr);
  const auto middle = static_cast<std::ptrdiff_t>(updaters_.size());
  updaters_.insert(updaters_.end(), startedSinceWalk_.begin(), startedSinceWalk_.end());
  startedSinceWalk_.clear();
  // Both halves are sorted: 1, 4, 9 joined by 3, 10 gives 1, 3, 4, 9, 10. Old entries shift, hence
  // the renumbering below.
  std::inplace_merge(updaters_.begin(), updaters_.begin() + middle, updaters_.end(), bySerial);
  for (std::size_t i = 0; i < updaters_.size(); ++i) {
    updaters_[i]->updateIndex_ = i;
    updaters_[i]->inUpdateWalk_ = true;
  }
}

void World::destroyPending() {
  // Repeats until nothing is queued, so what an onDestroy destroys goes in the same call. An
  // object already gone with its parent no longer resolves and is skipped.
  while (!pendingDestroy_.empty()) {
    std::vector<ObjectRef> batch = std::move(pendingDestroy_);
    pendingDestroy_.clear();
    for (const ObjectRef& ref : batch)
      if (SceneObject* object = ref.get()) destroyNow(*object);
  }
  compact();
}

void World::unloadScene(Scene& scene) {
  // Objects made by onDestroy callbacks land in the dying scene too.
  while (!scene.roots_.empty()) destroyNow(*scene.roots_.front());
  if (activeScene_ == &scene) activeScene_ = nullptr;
  compact();
}

void World::destroyNow(SceneObject& object) {
  std::vector<SceneObject*> subtree;
  collectSubtree(object, subtree);
  for (SceneObject* member : subtree)
    for (const auto& component : member->components_)
      if (component->created_) guarded(*component, "onDestroy", [&] { component->onDestroy(); });

  if (object.parent_ != nullptr)
    std::erase(object.parent_->children_, &object);
  else if (object.scene_ != nullptr)
    std::erase(object.scene_->roots_, &object);

  for (SceneObject* member : subtree) {
    for (const auto& component : member->components_) {
      sequences_.stopAll(*component);
      // Emptied rather than erased, so the indices held by other components and by running walks
      // stay valid.
      order_[component->orderIndex_] = nullptr;
      ++holes_;
      if (component->inUpdateWalk_) {
        updaters_[component->updateIndex_] = nullptr;
        ++holes_;
      }
      std::erase(bodies3D_, component.get());
      std::erase(bodies2D_, component.get());
      std::erase_if(pointerTargets_, [&](const auto& target) { return target.first == component.get(); });
      std::erase(pendingCreate_, component.get());
      std::erase(pendingStart_, component.get());
      std::erase(startedSinceWalk_, component.get());
    }
  }
  // The list holds parents before their children, so walking it backwards erases children first.
  for (auto member = subtree.rbegin(); member != subtree.rend(); ++member) {
    ObjectTable::erase((*member)->id_);
    --objectCount_;
  }
}

// Renumbering walks every component, and a match destroys something in many
// frames, so the walks skip holes until they make up a quarter of the lists.
void World::compact() {
  // With 100 entries in order_ and 60 in updaters_, 40 holes are tolerated and the 41st brings the
  // renumbering.
  if (holes_ * 4 <= order_.size() + updaters_.size()) return;
  holes_ = 0;
  std::erase(order_, nullptr);
  for (std::size_t i = 0; i < order_.size(); ++i) order_[i]->orderIndex_ = i;
  std::erase(updaters_, nullptr);
  for (std::size_t i = 0; i < updaters_.size(); ++i) updaters_[i]->updateIndex_ = i;
}

// Reaches created components on hidden objects too, started or not; those attached by a callback
// meanwhile lie past the fixed count.
void World::notifyApplicationQuit() {
  const std::size_t count = order_.size();
  for (std::size_t i = 0; i < count; ++i)
    if (Component* component = order_[i]; component != nullptr && component->created_)
      guarded(*component, "onApplicationQuit", [&] { component->onApplicationQuit(); });
}

}  // namespace engine
