// The play scene's first lesson: a finger showing how to throw.
#pragma once

namespace engine {
class SceneObject;
class World;
}  // namespace engine

namespace game {

class FirstLesson;

// Over what is already on `canvas`.
FirstLesson& createFirstLesson(engine::World& world, engine::SceneObject& canvas);

}  // namespace game
