/*
 * Builds the settings pop-up and the control-mode chooser on the scene's canvas and hands their
 * parts to UIPopUpSetting and UISelectMode. Rows are made from the top down by two local helpers
 * that share one running height, so the order of the calls is the order on screen. Switch rows are
 * ordinary buttons given extra parts, which are later found again by child index. Both screens are
 * left inactive once they are complete.
 */
#include "game/scenes/SettingsPopUp.h"

#include <array>

#include "engine/Runtime.h"
#include "engine/SceneObject.h"
#include "engine/Sprite.h"
#include "engine/World.h"
#include "game/scenes/SettingsPopUpLayout.h"
#include "game/ui/SwitchIcon.h"
#include "game/ui/UIButton.h"
#include "game/ui/UIPopUpSetting.h"
#include "game/ui/UISelectMode.h"

namespace game {
namespace {

using L = SettingsPopUpLayout;

// These three rely on the order in which a switch row gets its children: caption 0, icon 1, toggle
// 2. The results are dereferenced unchecked, so iconOf and toggleOf fit only rows made by
// nextSwitch; an action row has no SwitchIcon on its icon and no toggle.
engine::TextLabel& captionOf(UIButton& button) { return *button.object().child(0)->getComponent<engine::TextLabel>(); }
SwitchIcon& iconOf(UIButton& button) { return *button.object().child(1)->getComponent<SwitchIcon>(); }
SwitchIcon& toggleOf(UIButton& button) { return *button.object().child(2)->getComponent<SwitchIcon>(); }

// Loads both pictures up front, so changing state later needs no lookup by path.
void addSwitchIcon(engine::SceneObject& picture, const char* onPicture, const char* offPicture) {
  auto& icon = picture.addComponent<SwitchIcon>();
  icon.on = engine::Runtime::current().resources().load<engine::Sprite>(onPicture);
  icon.off = engine::Runtime::current().resources().load<engine::Sprite>(offPicture);
}

UISelectMode& buildChooser(engine::World& world, engine::SceneObject& canvas) {
  engine::UiImage& shade = createPanel(world, canvas, "UISelectMode", PopUpLayout::shade);
  auto& chooser = shade.object().addComponent<UISelectMode>();
  engine::UiImage& card = createPanel(world, shade.object(), "Card", L::chooserCard);
  createLabel(world, card.object(), "Title", L::chooserTitle, "Control mode");
  const std::array<const char*, 2> captions{"Swipe", "Aim bars"};
  for (int i = 0; i < 2; ++i) {
    // The two choices stand either side of the middle, at x = -195 and 195.
    PanelLayout choice =
        L::choice.at(L::choiceSpacing * (static_cast<float>(i) - 0.5f), L::choice.placement.position.y);
    choice.picture = L::choicePictures[static_cast<std::size_t>(i)];
    engine::UiImage& face = createPanel(world, card.object(), std::string("btnSelect") + std::to_string(i + 1), choice);
    createLabel(world, face.object(), "Caption", L::choiceCaption, captions[static_cast<std::size_t>(i)]);
    // The button goes straight on the picture, because the caption belongs below it rather than
    // across its middle as createButton would have it.
    UIButton& button = face.object().addComponent<UIButton>();
    engine::UiImage& cover = createPanel(world, face.object(), "Cover", L::cover);
    // The cover lies over the whole choice, so it has to let presses through to the button
    // beneath.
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
  engine::UiImage& shade = createPanel(world, canvas, "PopUpSetting", PopUpLayout::shade);
  auto& popUp = shade.object().addComponent<UIPopUpSetting>();
  engine::UiImage& card = createPanel(world, shade.object(), "Card", PopUpLayout::card);
  createLabel(world, card.object(), "Title", L::title, "Settings");
  popUp.Close =
      createButton(world, card.object(), "Close", PopUpLayout::close, "", L::captionSize, PopUpLayout::closeIcon);

  float y = L::rowTop;
  const int rows = withMainMenu ? 5 : 4;
  // The first and last rows keep their places and the rest are spread evenly: 640 / 4 = 160 apart
  // with the main menu, 640 / 3, about 213, without it. The row count has to match the number of
  // rows made below, or the last one misses rowBottom.
  const float rowSpacing = (L::rowTop - L::rowBottom) / static_cast<float>(rows - 1);
  auto nextRow = [&](const char* name, const PanelLayout& look, const char* caption, const char* icon) -> UIButton& {
    UIButton& button = createButton(world, card.object(), name, look.at(0, y), caption, L::captionSize, icon);
    y -= rowSpacing;
    return button;
  };
  // The state word is written when the pop-up opens; the caption given here
  // only makes room for it beside the icon.
  auto nextSwitch = [&](const char* name, const char* caption, const char* onIcon, const char* offIcon) -> UIButton& {
    UIButton& button = nextRow(name, L::switchRow, caption, onIcon);
    addSwitchIcon(*button.object().child(1), onIcon, offIcon);
    engine::TextLabel& text = captionOf(button);
    // Narrowing by 140 and moving left by 70 keeps the left edge of a caption held by its middle
    // where it was, and frees the whole 140 at the right for the toggle.
    text.size.x -= L::toggleRoom;
    text.object().setLocalPosition(text.object().localPosition() - engine::Vec3{L::toggleRoom / 2, 0, 0});
    // An overlay picture takes no presses, so a tap on the toggle still reaches the row's button.
    // It must be added after caption and icon to become child 2.
    engine::UiImage& toggle = createOverlayPicture(world, button.object(), "Toggle", L::toggle, "UI/SwitchOn");
    addSwitchIcon(toggle.object(), "UI/SwitchOn", "UI/SwitchOff");
    return button;
  };
  popUp.btnSoundMusic = nextSwitch("btnSoundMusic", "Music", "UI/IconMusic", "UI/IconMusicOff");
  popUp.textMusic = captionOf(*popUp.btnSoundMusic);
  popUp.iconMusic = iconOf(*popUp.btnSoundMusic);
  popUp.toggleMusic = toggleOf(*popUp.btnSoundMusic);
  popUp.btnSoundEffect = nextSwitch("btnSoundEffect", "Effect", "UI/IconEffects", "UI/IconEffectsOff");
  popUp.textEffect = captionOf(*popUp.btnSoundEffect);
  popUp.iconEffect = iconOf(*popUp.btnSoundEffect);
  popUp.toggleEffect = toggleOf(*popUp.btnSoundEffect);
  popUp.SelectMode = nextRow("SelectMode", L::actionRow, "Control mode", "UI/IconControlMode");
  // Without the main menu btnMainMenu is left as it was, and Quit takes the next place.
  if (withMainMenu) popUp.btnMainMenu = nextRow("btnMainMenu", L::actionRow, "Main menu", "UI/IconHome");
  popUp.btnQuit = nextRow("btnQuit", L::quitRow, "Quit", "UI/IconQuit");

  // A sibling of the pop-up, not its child, and made after it, so it is drawn on top and is shown
  // or hidden independently.
  popUp.selectMode = buildChooser(world, canvas);
  shade.object().setActive(false);
  return popUp;
}

}  // namespace game
