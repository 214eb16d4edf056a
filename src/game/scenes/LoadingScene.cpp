/*
 * Builds the loading screen on a canvas, then adds the objects that carry the DataManager and
 * Loading components.
 */
#include "game/scenes/LoadingScene.h"

#include "engine/SceneObject.h"
#include "engine/World.h"
#include "game/model/DataManager.h"
#include "game/scenes/LoadingLayout.h"
#include "game/ui/Loading.h"
#include "game/ui/LoadingBar.h"

namespace game {

void buildLoadingScene(engine::World& world) {
  engine::SceneObject& canvas = createCanvas(world);
  using L = LoadingLayout;
  createPanel(world, canvas, "Background", L::background);
  createPanel(world, canvas, "Logo", L::logo).receivesPointer = false;
  createLabel(world, canvas, "Caption", L::caption, "Loading...");
  engine::UiImage& frame = createPanel(world, canvas, "LoadingBar", L::barFrame);
  // A child of the frame, so it moves with it; 700 by 40 inside 720 by 60 leaves a rim of 10 units
  // all round.
  engine::UiImage& fill = createPanel(world, frame.object(), "Fill", L::barFill);
  fill.fillMethod = engine::FillMethod::Horizontal;
  // Starts empty; LoadingBar is given this image as its Fill.
  fill.fillAmount = 0;
  frame.object().addComponent<LoadingBar>().Fill = fill;
  world.createObject("DataManager").addComponent<DataManager>();
  world.createObject("Loading").addComponent<Loading>();
}

}  // namespace game
