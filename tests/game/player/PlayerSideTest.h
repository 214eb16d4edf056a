// A play scene with the player's side at hand: the match starts in the
// stored control mode given, and presses are fed as taps.
#pragma once

#include "engine/Camera.h"
#include "engine/SceneObject.h"
#include "engine/UiElement.h"
#include "engine/World.h"
#include "game/match/ListPointController.h"
#include "game/match/PagePlayController.h"
#include "game/model/ModelControl.h"
#include "game/player/ControlGame.h"
#include "game/player/PlayerController.h"
#include "game/scenes/PlayScene.h"
#include "game/support/GameTest.h"

namespace game_testing {

class PlayerSideTest : public GameTest {
 protected:
  static constexpr int kAimBars = 2;
  static constexpr int kSwipe = 1;

  // One frame runs the match set-up and the first throw set-up.
  void startMatchIn(int controlMode, game::DifficultyLevel difficulty, int level, engine::Size screen = {1080, 1920}) {
    game::ModelControl::difficultyLevel = difficulty;
    game::ModelControl::LevelRun = level;
    engine::RuntimeConfig settings = config();
    settings.screenSize = screen;
    configured(start({{"Play",
                       [controlMode](engine::World& world) {
                         EXPECT_TRUE(game::ModelControl::LoadDataLevel());
                         game::ModelControl::SetControlMode(controlMode);
                         game::buildPlayScene(world);
                       }}},
                     settings));
    stepFrames(1);
  }

  game::PlayerController& player() { return *game::PagePlayController::Instance()->Player; }
  game::ControlGame& bars() { return *player().controlGame; }
  game::ListPointController& points() { return *game::ListPointController::Instance(); }

  // Where the grid positions lie.
  float columnX(float column) {
    return bars().left->position().x + column * bars().distanRow / static_cast<float>(bars().col - 1);
  }
  float rowY(float row) {
    return bars().up->position().y - row * bars().distanColum / static_cast<float>(bars().col - 1);
  }

  // A press in this frame, with the arrow the press stops standing at
  // `position` (x for the row arrow, y for the column arrow), then a frame
  // with the finger lifted.
  void pressAt(float position) {
    stepWithInput([&](engine::Input& input) {
      if (bars().touch == 0)
        placeX(*bars().ArrowRow, position);
      else
        placeY(*bars().ArowColum, position);
      input.pointerDown({500, 900});
    });
    stepWithInput([](engine::Input& input) { input.pointerUp({500, 900}); });
  }
  void tap() {
    stepWithInput([](engine::Input& input) { input.pointerDown({500, 900}); });
    stepWithInput([](engine::Input& input) { input.pointerUp({500, 900}); });
  }

 public:
  // Where a point of the world or an overlay element is drawn, in viewport pixels.
  static engine::Vec2 pixelOf(engine::Vec3 world) {
    const engine::Size screen = engine::Runtime::current().application().screenSize();
    const engine::Vec3 pixel = engine::Camera::main()->worldToScreenPoint(world, screen);
    return {pixel.x, pixel.y};
  }
  static engine::Vec2 centreOf(const engine::SceneObject& object) {
    const engine::UiRectangle rectangle = object.getComponent<engine::UiElement>()->rectangle();
    return (rectangle.min + rectangle.max) * (0.5f * engine::UiElement::pixelsPerUnit());
  }

 protected:
  void tapOn(const engine::SceneObject& object) {
    const engine::Vec2 at = centreOf(object);
    stepWithInput([&](engine::Input& input) { input.pointerDown(at); });
    stepWithInput([&](engine::Input& input) { input.pointerUp(at); });
  }

  static void placeX(engine::SceneObject& object, float x) {
    engine::Vec3 position = object.position();
    position.x = x;
    object.setPosition(position);
  }
  static void placeY(engine::SceneObject& object, float y) {
    engine::Vec3 position = object.position();
    position.y = y;
    object.setPosition(position);
  }

  int countLog(const std::string& line) const {
    int count = 0;
    for (const std::string& logged : logLines()) count += logged == line ? 1 : 0;
    return count;
  }
};

}  // namespace game_testing
