/*
 * Requests for a scene change only fill one pending slot; applyPendingSwitch empties it, unloads
 * what is loaded and runs the builder of the chosen entry. The world and the tween engine are
 * given the new scene before the builder runs, so both already know it while objects are being
 * made.
 */
#include "engine/SceneManager.h"

#include <utility>

#include "engine/Failure.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/Trace.h"
#include "engine/TweenEngine.h"
#include "engine/World.h"

namespace engine {

SceneManager::SceneManager(World& world, TweenEngine& tweens) : world_(world), tweens_(tweens) {}

SceneManager::~SceneManager() { unloadAll(); }

void SceneManager::add(std::string name, SceneBuilder builder) {
  list_.push_back({std::move(name), std::move(builder)});
}

void SceneManager::loadScene(int index) {
  if (index < 0 || index >= sceneCount()) {
    Log::write("scene list has no position " + std::to_string(index));
    return;
  }
  // A newer request replaces one still waiting, and the SceneLoad of the replaced one stays not
  // done.
  pending_ = {index, nullptr};
}

std::shared_ptr<const SceneLoad> SceneManager::loadSceneAsync(const std::string& name) {
  auto load = std::make_shared<SceneLoad>();
  for (int index = 0; index < sceneCount(); ++index) {
    if (list_[static_cast<std::size_t>(index)].name == name) {
      // Nothing is built here. The request shares the load with the caller, and applyPendingSwitch
      // marks it done after the build.
      pending_ = {index, load};
      return load;
    }
  }
  Log::write("scene \"" + name + "\" is not in the scene list");
  return load;
}

const std::string& SceneManager::activeSceneName() const {
  // Static, because the caller gets a reference that must outlive this call.
  static const std::string none;
  return loaded_.empty() ? none : loaded_.back()->name();
}

Scene* SceneManager::activeScene() const { return loaded_.empty() ? nullptr : loaded_.back().get(); }

void SceneManager::unloadAll() {
  while (!loaded_.empty()) {
    Scene& scene = *loaded_.back();
    world_.unloadScene(scene);
    // Needs the serial, so it comes before pop_back destroys the scene.
    tweens_.cancelScene(scene.serial());
    loaded_.pop_back();
  }
  world_.setActiveScene(nullptr);
}

void SceneManager::loadNow(int index) {
  ENGINE_ASSERT(index >= 0 && index < sceneCount(), "scene index in the scene list");
  // Returns before unloadAll, so a bad index leaves the loaded scenes in place.
  if (index < 0 || index >= sceneCount()) return;
  unloadAll();
  const Entry& entry = list_[static_cast<std::size_t>(index)];
  loaded_.push_back(std::make_unique<Scene>(entry.name, nextSerial_++));
  Scene& scene = *loaded_.back();
  world_.setActiveScene(&scene);
  tweens_.setCurrentScene(scene.serial());
  Trace::emit("scene", entry.name);
  World::Build build(world_);
  try {
    entry.builder(world_);
  } catch (...) {
    // The scene stays loaded with whatever the builder made before it threw.
    reportCurrentException("building scene " + entry.name);
  }
}

void SceneManager::applyPendingSwitch() {
  if (pending_.index < 0) return;
  // Emptied before the build, so a request made by the builder itself is kept for the next call.
  const Request request = std::exchange(pending_, {});
  loadNow(request.index);
  if (request.load) request.load->done_ = true;
}

}  // namespace engine
