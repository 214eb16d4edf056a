/*
 * Works out world transforms from local ones by walking up the parents, and hands changes of
 * activity, parent and components to the World. No world value is stored, so moving a parent needs
 * no update of its children, and each query costs one step per level.
 */
#include "engine/SceneObject.h"

#include "engine/Trigonometry.h"
#include "engine/World.h"

namespace engine {
namespace {

// Turns x and y and keeps z: {1, 0, 5} by 90 degrees becomes about {0, 1, 5}.
Vec3 rotateRoll(Vec3 v, float degrees) {
  if (degrees == 0) return v;
  const CosSin turn = cosSinOfDegrees(degrees);
  return {v.x * turn.cos - v.y * turn.sin, v.x * turn.sin + v.y * turn.cos, v.z};
}

}  // namespace

ObjectRef::ObjectRef(const SceneObject& object) : id_(object.id()) {}

SceneObject::SceneObject(World& world, std::string name) : world_(&world), name_(std::move(name)) {}

SceneObject::~SceneObject() = default;

void SceneObject::setActive(bool active) {
  if (activeSelf_ == active) return;
  activeSelf_ = active;
  world_->refreshActive(*this);
}

void SceneObject::setParent(SceneObject* parent) { world_->placeUnder(*this, parent); }

SceneObject* SceneObject::child(int index) const {
  if (index < 0 || index >= childCount()) return nullptr;
  return children_[static_cast<std::size_t>(index)];
}

// Looks at direct children only; of several with the same name the first is returned.
SceneObject* SceneObject::findChild(std::string_view name) const {
  for (SceneObject* child : children_)
    if (child->name_ == name) return child;
  return nullptr;
}

// Asking the parent for its position, scale and rotation apart would walk
// the parents above it three times at every level.
SceneObject::Placement SceneObject::placement() const {
  if (parent_ == nullptr) return {localPosition_, localScale_, localRotation_};
  // The parent's scale applies first, then its roll, then its position. Local {1, 0, 0} under
  // scale 2, roll 90 and position {5, 0, 0} lands at about {5, 2, 0}.
  const Placement above = parent_->placement();
  return {above.position + rotateRoll(localPosition_.scaled(above.scale), above.rotation),
          localScale_.scaled(above.scale), localRotation_ + above.rotation};
}

Vec3 SceneObject::position() const { return placement().position; }

void SceneObject::setPosition(Vec3 world) {
  if (parent_ == nullptr) {
    localPosition_ = world;
    return;
  }
  const Placement above = parent_->placement();
  const Vec3 scale = above.scale;
  // Undoes placement() in reverse order: {5, 2, 0} under that same parent gives {0, 2, 0}, turned
  // back {2, 0, 0}, divided by 2 {1, 0, 0}.
  const Vec3 unrotated = rotateRoll(world - above.position, -above.rotation);
  // An axis scaled to zero has no inverse; 0 keeps infinities and NaN out of the local position.
  auto divide = [](float value, float by) { return by == 0 ? 0.0f : value / by; };
  localPosition_ = {divide(unrotated.x, scale.x), divide(unrotated.y, scale.y), divide(unrotated.z, scale.z)};
}

Vec3 SceneObject::lossyScale() const {
  return parent_ == nullptr ? localScale_ : localScale_.scaled(parent_->lossyScale());
}

float SceneObject::rotation() const {
  return parent_ == nullptr ? localRotation_ : localRotation_ + parent_->rotation();
}

void SceneObject::attach(std::unique_ptr<Component> component) { world_->attach(*this, std::move(component)); }

}  // namespace engine
