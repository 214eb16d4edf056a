// The player's part of the play scene: the seat with its figure and ball
// start point, the drink gauge, the aim bars and the swipe arrow.
#pragma once

namespace engine {
class SceneObject;
class World;
}  // namespace engine

namespace game {

class PlayerController;

// The gauge and the swipe arrow go on `canvas`. Both aiming controls start
// hidden; the throw set-up shows the one in use.
PlayerController& createPlayer(engine::World& world, engine::SceneObject& canvas);

}  // namespace game
