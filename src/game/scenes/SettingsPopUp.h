// The settings pop-up of a scene, hidden, over everything built before it.
#pragma once

namespace engine {
class SceneObject;
class World;
}  // namespace engine

namespace game {

class UIPopUpSetting;

UIPopUpSetting& buildSettingsPopUp(engine::World& world, engine::SceneObject& canvas, bool withMainMenu);

}  // namespace game
