/*
 * Adds the pause button and the settings pop-up to the canvas and stores both in the HUD
 * component.
 */
#include "game/scenes/PlaySceneSettings.h"

#include "engine/SceneObject.h"
#include "engine/World.h"
#include "game/scenes/PlayLayout.h"
#include "game/scenes/SettingsPopUp.h"
#include "game/scenes/SettingsPopUpLayout.h"
#include "game/ui/UIButton.h"
#include "game/ui/UIPlayViewController.h"
#include "game/ui/UIPopUpSetting.h"

namespace game {

void createPlaySettings(engine::World& world, engine::SceneObject& canvas, engine::SceneObject& matchObject) {
  // The HUD must already be on this object, so createPlayHud has to run first; the result is used
  // unchecked.
  UIPlayViewController& hud = *matchObject.getComponent<UIPlayViewController>();
  hud.BtnSetting = createButton(world, canvas, "BtnSetting", PlayLayout::settingsButton, "",
                                SettingsPopUpLayout::captionSize, "UI/IconPause");
  hud.PopUpSetting = buildSettingsPopUp(world, canvas, true);
}

}  // namespace game
