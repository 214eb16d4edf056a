// The screens that close a match, the win screen and the lose screen, both
// hidden until the end of the match opens one, and the game-services and
// sharing wrappers that they call.
#pragma once

namespace engine {
class SceneObject;
class World;
}  // namespace engine

namespace game {

class PagePlayController;

// Builds both screens on `canvas` over everything already on it and hands
// them to `match`.
void createEndScreens(engine::World& world, engine::SceneObject& canvas, PagePlayController& match);

}  // namespace game
