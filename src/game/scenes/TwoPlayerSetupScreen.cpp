#include "game/scenes/TwoPlayerSetupScreen.h"

#include <string>

#include "engine/Ref.h"
#include "engine/SceneObject.h"
#include "engine/World.h"
#include "game/scenes/SceneParts.h"
#include "game/scenes/TwoPlayerLayout.h"
#include "game/ui/UIButton.h"
#include "game/ui/UITwoPlayerSetup.h"

namespace game {

using L = TwoPlayerSetupLayout;

void createTwoPlayerSetup(engine::World& world, engine::SceneObject& canvas) {
  UIButton& open = createButton(world, canvas, "btnTwoPlayers", L::openButton, "Two players", L::captionSize);
  engine::SceneObject& card = createPanel(world, canvas, "TwoPlayerSetup", L::card).object();
  auto& setup = card.addComponent<UITwoPlayerSetup>();
  createLabel(world, card, "Title", L::title, "Two players");
  for (std::size_t side = 0; side < setup.Names.size(); ++side) {
    const float y = L::firstNameY + L::sideStep * static_cast<float>(side);
    LabelLayout name = L::name;
    name.placement.position.y = y;
    setup.Names[side] = createLabel(world, card, "Name" + std::to_string(side + 1), name);
    setup.BtnControls[side] = createButton(world, card, "btnControl" + std::to_string(side + 1),
                                           L::choiceButton.at(0, y + L::controlBelowName), "", L::captionSize);
  }
  setup.BtnLevel = createButton(world, card, "btnLevel", L::choiceButton.at(0, L::levelY), "", L::captionSize);
  setup.BtnPlay = createButton(world, card, "btnPlayTwo", L::playButton, "Play", L::captionSize);
  setup.BtnBack = createButton(world, card, "btnBackTwo", L::backButton, "Back", L::captionSize);
  setup.Notice = createLabel(world, card, "Notice", L::notice);
  card.setActive(false);
  open.SetUpEvent([card = engine::Ref<UITwoPlayerSetup>(setup)] { card->Open(); });
}

}  // namespace game
