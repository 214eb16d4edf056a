// The game's scene list.
#pragma once

namespace engine {
class SceneManager;
}

namespace game {

// "Loading" (position 0, where every scene change goes), "Menu", "Play".
void registerScenes(engine::SceneManager& scenes);

}  // namespace game
