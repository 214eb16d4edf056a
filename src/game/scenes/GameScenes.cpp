#include "game/scenes/GameScenes.h"

#include "engine/SceneManager.h"
#include "game/model/ModelControl.h"
#include "game/scenes/LoadingScene.h"
#include "game/scenes/MenuScene.h"
#include "game/scenes/PlayScene.h"

namespace game {

void registerScenes(engine::SceneManager& scenes) {
  const auto& names = ModelControl::SceneName;
  scenes.add(names[static_cast<std::size_t>(Scene::Loading)], buildLoadingScene);
  scenes.add(names[static_cast<std::size_t>(Scene::MainMenu)], buildMenuScene);
  scenes.add(names[static_cast<std::size_t>(Scene::Play)], buildPlayScene);
}

}  // namespace game
