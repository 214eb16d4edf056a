#include "game/scenes/LoadingScene.h"

#include "engine/SceneObject.h"
#include "engine/World.h"
#include "game/model/DataManager.h"
#include "game/scenes/LoadingLayout.h"
#include "game/ui/Loading.h"

namespace game {

void buildLoadingScene(engine::World& world) {
  engine::SceneObject& canvas = createCanvas(world);
  createPanel(world, canvas, "Background", LoadingLayout::background);
  createLabel(world, canvas, "Caption", LoadingLayout::caption, "Loading...");
  world.createObject("DataManager").addComponent<DataManager>();
  world.createObject("Loading").addComponent<Loading>();
}

}  // namespace game
