// The scene list and the loaded scenes.
//
// Scenes are built by builder functions registered by name; their order of
// registration is the scene list. Every request replaces all loaded scenes
// at the end of the frame (frame order step 12); the rest of the frame still
// runs. Leaving a scene destroys everything in it and its tweens.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class Scene;
class TweenEngine;
class World;

using SceneBuilder = std::function<void(World& world)>;

// A background load, polled once a frame by whoever asked for it.
class SceneLoad {
 public:
  bool done() const { return done_; }

 private:
  friend class SceneManager;
  bool done_ = false;
};

class SceneManager {
 public:
  SceneManager(World& world, TweenEngine& tweens);
  ~SceneManager();
  SceneManager(const SceneManager&) = delete;
  SceneManager& operator=(const SceneManager&) = delete;

  void add(std::string name, SceneBuilder builder);
  int sceneCount() const { return static_cast<int>(list_.size()); }

  // Replaces the loaded scenes with scene list position `index` at the end of
  // this frame.
  void loadScene(int index);
  // Loads the named scene in the background; it replaces the loaded scenes
  // when done. An unknown name is logged and never completes.
  std::shared_ptr<const SceneLoad> loadSceneAsync(const std::string& name);

  const std::string& activeSceneName() const;
  Scene* activeScene() const;

  // Builds scene `index` now (program start).
  void loadNow(int index);
  // Frame order step 12.
  void applyPendingSwitch();
  void unloadAll();

 private:
  struct Entry {
    std::string name;
    SceneBuilder builder;
  };
  struct Request {
    int index = -1;
    std::shared_ptr<SceneLoad> load;
  };

  World& world_;
  TweenEngine& tweens_;
  std::vector<Entry> list_;
  std::vector<std::unique_ptr<Scene>> loaded_;
  Request pending_;
  std::uint64_t nextSerial_ = 1;
};

}  // namespace engine
