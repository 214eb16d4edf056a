/*
 * Builds the menu's button for the levels and the card it opens, with a grid of level buttons and
 * their best scores, a practice button and a back button. The parts are handed to the card's
 * UILevelChoice, which works them from then on.
 */
#include "game/scenes/LevelChoiceScreen.h"

#include <array>
#include <string>

#include "engine/Ref.h"
#include "engine/SceneObject.h"
#include "engine/World.h"
#include "game/scenes/LevelChoiceLayout.h"
#include "game/scenes/SceneParts.h"
#include "game/ui/UIButton.h"
#include "game/ui/UILevelChoice.h"

namespace game {

using L = LevelChoiceLayout;

void createLevelChoice(engine::World& world, engine::SceneObject& canvas) {
  UIButton& open = createButton(world, canvas, "btnLevels", L::openButton, "Levels", L::captionSize);
  engine::SceneObject& card = createPanel(world, canvas, "LevelChoice", L::card).object();
  auto& choice = card.addComponent<UILevelChoice>();
  createLabel(world, card, "Title", L::title, "Levels");
  for (int difficulty = 0; difficulty < UILevelChoice::kDifficulties; ++difficulty) {
    const auto name = DifficultyLevelName(static_cast<DifficultyLevel>(difficulty));
    // The middle difficulty sits at the card's centre: the columns stand at -310, 0 and 310.
    const float x = L::columnStep * static_cast<float>(difficulty - 1);
    for (int level = 0; level < LevelProgress::kLevels; ++level) {
      const std::string number = std::to_string(level + 1);
      // The step is negative, so the rows go down: 330, 152, -26 and on.
      const float y = L::firstLevelY + L::levelStep * static_cast<float>(level);
      UIButton& button = createButton(world, card, "btnLevel" + std::string(name) + number, L::levelButton.at(x, y),
                                      std::string(name) + " " + number, L::captionSize);
      choice.Cells[difficulty][level] = {button, createLabel(world, button.object(), "BestScore", L::best)};
    }
  }
  choice.BtnPractice = createButton(world, card, "btnPractice", L::practiceButton, "Practice", L::captionSize);
  choice.BtnBack = createButton(world, card, "btnBackLevels", L::backButton, "Back", L::captionSize);
  // Hidden once its parts are in place; the card shows when the button calls Open.
  card.setActive(false);
  // The handler outlives this function, so it holds a Ref to the component and not the local
  // reference.
  open.SetUpEvent([card = engine::Ref<UILevelChoice>(choice)] { card->Open(); });
}

}  // namespace game
