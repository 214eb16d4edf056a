// The game's scene list.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "engine/SceneManager.h"

namespace game {

using SceneList = std::vector<std::pair<std::string, engine::SceneBuilder>>;

// "Loading" (position 0, where every scene change goes), "Menu", "Play".
SceneList gameScenes();
void registerScenes(engine::SceneManager& scenes);

}  // namespace game
