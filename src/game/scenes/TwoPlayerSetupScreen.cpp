/*
 * Builds the menu's button for a match of two players, the card it opens and the name keyboard
 * that covers the card. The buttons, notice and keyboard are handed to UITwoPlayerSetup, which is
 * prepared only once they are all in place. A setup left in ModelControl::twoPlayers is taken out
 * here and decides whether the card starts open.
 */
#include "game/scenes/TwoPlayerSetupScreen.h"

#include <optional>
#include <string>
#include <utility>

#include "engine/Ref.h"
#include "engine/SceneObject.h"
#include "engine/World.h"
#include "game/model/ModelControl.h"
#include "game/scenes/SceneParts.h"
#include "game/scenes/TwoPlayerLayout.h"
#include "game/ui/NameKeyboard.h"
#include "game/ui/UIButton.h"
#include "game/ui/UITwoPlayerSetup.h"

namespace game {

using L = TwoPlayerSetupLayout;

namespace {

// Over the whole card, so the card's buttons are out of reach while it is up.
NameKeyboard& createKeyboard(engine::World& world, engine::SceneObject& card) {
  engine::SceneObject& panel = createPanel(world, card, "NameKeyboard", L::keyboard).object();
  auto& keyboard = panel.addComponent<NameKeyboard>();
  createLabel(world, panel, "KeyboardTitle", L::title, "Your name");
  keyboard.Typed = createLabel(world, panel, "Typed", L::typed);
  std::string keys = "ABCDEFGHIJKLMNOPQRSTUVWXYZ";
  // Space and delete are single characters in the same string, so they are laid out as keys 27 and
  // 28 and fill the fourth row of seven.
  keys += {NameKeyboard::kSpace, NameKeyboard::kDelete};
  for (std::size_t i = 0; i < keys.size(); ++i) {
    const char key = keys[i];
    // Column and row come from the remainder and the quotient of the index, with the middle column
    // at x = 0. J, index 9, is in column 2 of row 1: x = 128 * (2 - 3) = -128, y = 200 - 128 = 72.
    const float x = L::keyStep * (static_cast<float>(i % L::keysPerRow) - static_cast<float>(L::keysPerRow - 1) / 2);
    const float y = L::firstKeyRowY - L::keyStep * static_cast<float>(i / L::keysPerRow);
    const std::string caption = key == NameKeyboard::kSpace    ? "Space"
                                : key == NameKeyboard::kDelete ? "Del"
                                                               : std::string(1, key);
    const std::string name = "Key" + caption;
    const bool word = caption.size() > 1;
    // Each button is stored with the character it stands for, since the caption of a word key is
    // not what it types.
    keyboard.Keys.emplace_back(
        createButton(world, panel, name, L::key.at(x, y), caption, word ? L::wordKeyCaptionSize : L::captionSize), key);
  }
  keyboard.BtnDone = createButton(world, panel, "btnNameDone", L::playButton.at(0, L::playButton.placement.position.y),
                                  "Done", L::captionSize);
  panel.setActive(false);
  return keyboard;
}

}  // namespace

void createTwoPlayerSetup(engine::World& world, engine::SceneObject& canvas) {
  UIButton& open = createButton(world, canvas, "btnTwoPlayers", L::openButton, "Two players", L::captionSize);
  engine::SceneObject& card = createPanel(world, canvas, "TwoPlayerSetup", L::card).object();
  auto& setup = card.addComponent<UITwoPlayerSetup>();
  createLabel(world, card, "Title", L::title, "Two players");
  for (std::size_t side = 0; side < setup.BtnNames.size(); ++side) {
    // The first side's name is at 370 with its control button at 240; the second's are at 90 and
    // -40, which leaves -240 for the level.
    const float y = L::firstNameY + L::sideStep * static_cast<float>(side);
    setup.BtnNames[side] =
        createButton(world, card, "btnName" + std::to_string(side + 1), L::nameButton.at(0, y), "", L::captionSize);
    setup.BtnControls[side] = createButton(world, card, "btnControl" + std::to_string(side + 1),
                                           L::choiceButton.at(0, y + L::controlBelowName), "", L::captionSize);
  }
  setup.BtnLevel = createButton(world, card, "btnLevel", L::choiceButton.at(0, L::levelY), "", L::captionSize);
  setup.BtnPlay = createButton(world, card, "btnPlayTwo", L::playButton, "Play", L::captionSize);
  setup.BtnBack = createButton(world, card, "btnBackTwo", L::backButton, "Back", L::captionSize);
  setup.Notice = createLabel(world, card, "Notice", L::notice);
  // Made last, so the keyboard is drawn over everything else on the card.
  setup.Keyboard = createKeyboard(world, card);
  // The menu plays single matches; two players who come back to it (or are
  // asked for on the command line) find their card open again.
  const std::optional<TwoPlayerSetup> players = std::exchange(ModelControl::twoPlayers, std::nullopt);
  // Runs after every button and the keyboard are assigned; with no waiting setup it gets a default
  // one, and the card stays closed.
  setup.Prepare(players.value_or(TwoPlayerSetup{}));
  card.setActive(players.has_value());
  // The handler outlives this function, so it keeps a Ref to the setup instead of a reference to a
  // local name.
  open.SetUpEvent([card = engine::Ref<UITwoPlayerSetup>(setup)] { card->Open(); });
}

}  // namespace game
