/*
 * Builds the tables, the backdrop, the score popup, the turn pictures and the marker for a high
 * ball. World sprites stand outside the canvas, texts and overlay pictures on it, and the
 * components reach them through references set here. The HUD component is added to the match's own
 * object, where createPlaySettings looks it up.
 */
#include "game/scenes/PlaySceneHud.h"

#include <string>

#include "engine/SceneObject.h"
#include "engine/SpriteRenderer.h"
#include "engine/World.h"
#include "game/scenes/PlayLayout.h"
#include "game/scenes/SceneParts.h"
#include "game/ui/BallAboveMarker.h"
#include "game/ui/TurnBanner.h"
#include "game/ui/UIPlayViewController.h"

namespace game {

using L = PlayLayout;

UIPlayViewController& createPlayHud(engine::World& world, engine::SceneObject& matchObject,
                                    engine::SceneObject& canvas) {
  auto& hud = matchObject.addComponent<UIPlayViewController>();

  engine::SceneObject& variants = world.createObject("ListUIBoard");
  for (int i = 0; i < L::tableVariants; ++i)
    createSprite(world, &variants, "Board " + std::to_string(i), "Table/Table", L::tablePosition, L::tableSortingOrder);
  hud.ListUIBoard = variants;
  // The level's picture comes at the HUD's set-up.
  engine::SceneObject& background = world.createObject("Background");
  background.setLocalPosition(L::backgroundPosition);
  auto& backgroundRenderer = background.addComponent<engine::SpriteRenderer>();
  backgroundRenderer.sortingOrder = L::backgroundSortingOrder;
  hud.background = backgroundRenderer;

  hud.textScore = createLabel(world, canvas, "textScore", L::popupScore);
  hud.textCombo = createLabel(world, canvas, "textCombo", L::popupCombo);
  return hud;
}

namespace {

// The name serves twice: TurnYours names the object and also loads UI/TurnYours, so renaming one
// changes the other.
engine::ObjectRef turnPicture(engine::World& world, engine::SceneObject& canvas, const char* name) {
  engine::SceneObject& picture =
      createOverlayPicture(world, canvas, name, L::turnBanner, std::string("UI/") + name).object();
  picture.setActive(false);
  return picture;
}

}  // namespace

// The component stands on an object of its own, so it stays active while both pictures are hidden.
void createTurnBanner(engine::World& world, engine::SceneObject& canvas) {
  auto& banner = world.createObject("TurnBanner").addComponent<TurnBanner>();
  banner.Yours = turnPicture(world, canvas, "TurnYours");
  banner.Theirs = turnPicture(world, canvas, "TurnTheirs");
}

void createBallAboveMarker(engine::World& world, engine::SceneObject& canvas, engine::SceneObject& balls) {
  engine::UiImage& mark = createPanel(world, canvas, "BallAbove", L::ballAboveMarker);
  mark.receivesPointer = false;
  // Only the image is disabled. Deactivating the object would switch off the BallAboveMarker on it
  // as well.
  mark.enabled = false;
  mark.object().addComponent<BallAboveMarker>().Balls = balls;
}

}  // namespace game
