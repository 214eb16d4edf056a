/*
 * Pairs the scene names held by ModelControl with the functions that build them, and hands the
 * pairs to the scene manager in list order, Loading first.
 */
#include "game/scenes/GameScenes.h"

#include "game/model/ModelControl.h"
#include "game/scenes/LoadingScene.h"
#include "game/scenes/MenuScene.h"
#include "game/scenes/PlayScene.h"

namespace game {

SceneList gameScenes() {
  const auto& names = ModelControl::SceneName;
  return {{names[static_cast<std::size_t>(Scene::Loading)], buildLoadingScene},
          {names[static_cast<std::size_t>(Scene::MainMenu)], buildMenuScene},
          {names[static_cast<std::size_t>(Scene::Play)], buildPlayScene}};
}

void registerScenes(engine::SceneManager& scenes) {
  // The returned list lives until the loop ends, so its builders can be moved out.
  for (auto& [name, builder] : gameScenes()) scenes.add(name, std::move(builder));
}

}  // namespace game
