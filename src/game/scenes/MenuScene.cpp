#include "game/scenes/MenuScene.h"

#include "engine/SceneObject.h"
#include "engine/World.h"
#include "game/scenes/MenuLayout.h"
#include "game/ui/PageMenuController.h"
#include "game/ui/UIButton.h"

namespace game {

void buildMenuScene(engine::World& world) {
  engine::SceneObject& canvas = createCanvas(world);
  createPanel(world, canvas, "Background", MenuLayout::background).receivesPointer = false;
  createLabel(world, canvas, "Title", MenuLayout::title, "CUP TOSS");
  engine::UiImage& start = createPanel(world, canvas, "btnStart", MenuLayout::startButton);
  auto& startButton = start.object().addComponent<UIButton>();
  createLabel(world, start.object(), "Caption", MenuLayout::startCaption, "Start");
  engine::TextLabel& notice = createLabel(world, canvas, "Notice", MenuLayout::notice);

  auto& menu = world.createObject("PageMenuController").addComponent<PageMenuController>();
  menu.btnStart = startButton;
  menu.textNotice = notice;
}

}  // namespace game
