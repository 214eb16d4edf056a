// A loaded scene: its name and its root objects (kept by the World).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace engine {

class SceneObject;

class Scene {
 public:
  Scene(std::string name, std::uint64_t serial) : name_(std::move(name)), serial_(serial) {}

  const std::string& name() const { return name_; }
  std::uint64_t serial() const { return serial_; }  // unique over the run

 private:
  friend class World;
  std::string name_;
  std::uint64_t serial_;
  std::vector<SceneObject*> roots_;
};

}  // namespace engine
