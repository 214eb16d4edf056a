// What a match of two players adds to the play scene: the turns' keeper,
// the turn card and the result screen.
#pragma once

namespace engine {
class SceneObject;
class World;
}  // namespace engine

namespace game {

// Over everything already on `canvas`.
void createTwoPlayerParts(engine::World& world, engine::SceneObject& canvas);

}  // namespace game
