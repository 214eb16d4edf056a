// The menu's "Levels" button and the card of levels reached it opens.
#pragma once

namespace engine {
class SceneObject;
class World;
}  // namespace engine

namespace game {

// Over everything already on `canvas`.
void createLevelChoice(engine::World& world, engine::SceneObject& canvas);

}  // namespace game
