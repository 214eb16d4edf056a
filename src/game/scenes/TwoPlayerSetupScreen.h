// The menu's "Two players" button and the card it opens.
#pragma once

namespace engine {
class SceneObject;
class World;
}  // namespace engine

namespace game {

// Over everything already on `canvas`.
void createTwoPlayerSetup(engine::World& world, engine::SceneObject& canvas);

}  // namespace game
