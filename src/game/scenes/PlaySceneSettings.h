// The match's settings button and its pop-up, with the way back to the menu.
#pragma once

namespace engine {
class SceneObject;
class World;
}  // namespace engine

namespace game {

// The HUD component on `matchObject` opens the pop-up.
void createPlaySettings(engine::World& world, engine::SceneObject& canvas, engine::SceneObject& matchObject);

}  // namespace game
