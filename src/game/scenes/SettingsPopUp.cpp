#include "game/scenes/SettingsPopUp.h"

#include <array>

#include "engine/SceneObject.h"
#include "engine/World.h"
#include "game/scenes/SettingsPopUpLayout.h"
#include "game/ui/UIButton.h"
#include "game/ui/UIPopUpSetting.h"
#include "game/ui/UISelectMode.h"

namespace game {
namespace {

using L = SettingsPopUpLayout;

PanelLayout placed(PanelLayout layout, float x, float y) {
  layout.placement.position = {x, y};
  return layout;
}

engine::TextLabel& captionOf(UIButton& button) { return *button.object().child(0)->getComponent<engine::TextLabel>(); }

UISelectMode& buildChooser(engine::World& world, engine::SceneObject& canvas) {
  engine::UiImage& shade = createPanel(world, canvas, "UISelectMode", L::shade);
  auto& chooser = shade.object().addComponent<UISelectMode>();
  engine::UiImage& card = createPanel(world, shade.object(), "Card", L::chooserCard);
  createLabel(world, card.object(), "Title", L::chooserTitle, "Control mode");
  const std::array<const char*, 2> captions{"Swipe", "Aim bars"};
  for (int i = 0; i < 2; ++i) {
    const PanelLayout choice = placed(L::choice, L::choiceSpacing * (static_cast<float>(i) - 0.5f),
                                      L::choice.placement.position.y);
    UIButton& button = createButton(world, card.object(), std::string("btnSelect") + std::to_string(i + 1), choice,
                                    captions[i], L::captionSize);
    engine::UiImage& cover = createPanel(world, button.object(), "Cover", L::cover);
    cover.receivesPointer = false;
    chooser.Cover[i] = cover.object();
    (i == 0 ? chooser.btnSelect1 : chooser.btnSelect2) = button;
  }
  chooser.btnOk = createButton(world, card.object(), "btnOk", L::ok, "OK", L::captionSize);
  shade.object().setActive(false);
  return chooser;
}

}  // namespace

UIPopUpSetting& buildSettingsPopUp(engine::World& world, engine::SceneObject& canvas, bool withMainMenu) {
  engine::UiImage& shade = createPanel(world, canvas, "PopUpSetting", L::shade);
  auto& popUp = shade.object().addComponent<UIPopUpSetting>();
  engine::UiImage& card = createPanel(world, shade.object(), "Card", L::card);
  createLabel(world, card.object(), "Title", L::title, "Settings");
  popUp.Close = createButton(world, card.object(), "Close", L::close, "X", L::captionSize);

  float y = L::rowTop;
  auto nextRow = [&](const char* name, const PanelLayout& look, const char* caption) -> UIButton& {
    UIButton& button = createButton(world, card.object(), name, placed(look, 0, y), caption, L::captionSize);
    y -= L::rowSpacing;
    return button;
  };
  popUp.btnSoundMusic = nextRow("btnSoundMusic", L::row, "");
  popUp.textMusic = captionOf(*popUp.btnSoundMusic);
  popUp.btnSoundEffect = nextRow("btnSoundEffect", L::row, "");
  popUp.textEffect = captionOf(*popUp.btnSoundEffect);
  popUp.SelectMode = nextRow("SelectMode", L::actionRow, "Control mode");
  if (withMainMenu) popUp.btnMainMenu = nextRow("btnMainMenu", L::actionRow, "Main menu");
  popUp.btnQuit = nextRow("btnQuit", L::actionRow, "Quit");

  popUp.selectMode = buildChooser(world, canvas);
  shade.object().setActive(false);
  return popUp;
}

}  // namespace game
