/*
 * Builds the turn card and the result screen for a match of two players and gives both to a
 * TwoPlayerTurns component on an object of its own. Both screens are built whole and then switched
 * off, while the component's object stays active. The result is created second, so it lies over
 * the card where they overlap.
 */
#include "game/scenes/PlaySceneTwoPlayers.h"

#include "engine/SceneObject.h"
#include "engine/World.h"
#include "game/match/TwoPlayerTurns.h"
#include "game/scenes/SceneParts.h"
#include "game/scenes/TwoPlayerLayout.h"
#include "game/ui/TurnCard.h"
#include "game/ui/UIButton.h"
#include "game/ui/UITwoPlayerResult.h"

namespace game {
namespace {

using engine::SceneObject;
using engine::World;
using L = TwoPlayerLayout;

TurnCard& createTurnCard(World& world, SceneObject& canvas) {
  SceneObject& screen = createPanel(world, canvas, "TurnCard", L::turnCard).object();
  auto& card = screen.addComponent<TurnCard>();
  card.Title = createLabel(world, screen, "TurnCardTitle", L::turnCardTitle);
  card.Hint = createLabel(world, screen, "TurnCardHint", L::turnCardHint, "Tap to go on");
  auto& resign =
      createButton(world, screen, "TurnCardResign", L::turnCardResign, "Resign", PlayLayout::buttonCaptionSize);
  // createButton puts the UIButton on the object of its face, so this lookup finds the face image,
  // and the card holds that image instead of the button.
  card.Resign = resign.object().getComponent<engine::UiImage>();
  // Hidden apart from the card, so opening the card alone does not bring up Resign.
  resign.object().setActive(false);
  screen.setActive(false);
  return card;
}

// The title and detail start without text; the button captions are fixed here.
UITwoPlayerResult& createResultScreen(World& world, SceneObject& canvas) {
  SceneObject& screen = createPanel(world, canvas, "UITwoPlayerResult", L::resultScreen).object();
  auto& result = screen.addComponent<UITwoPlayerResult>();
  result.Title = createLabel(world, screen, "Title", L::resultTitle);
  result.Detail = createLabel(world, screen, "Detail", L::resultDetail);
  result.BtnRematch = createButton(world, screen, "BtnRematch", L::rematchButton, "Rematch",
                                   PlayLayout::buttonCaptionSize, "UI/IconReplay");
  result.BtnMainMenu = createButton(world, screen, "BtnMainMenu", L::menuButton, "Main menu",
                                    PlayLayout::buttonCaptionSize, "UI/IconHome");
  screen.setActive(false);
  return result;
}

}  // namespace

void createTwoPlayerParts(World& world, SceneObject& canvas) {
  auto& turns = world.createObject("TwoPlayerTurns").addComponent<TwoPlayerTurns>();
  turns.Card = createTurnCard(world, canvas);
  turns.Result = createResultScreen(world, canvas);
}

}  // namespace game
