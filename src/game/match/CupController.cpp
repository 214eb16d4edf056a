/*
 * Dresses a cup in the sprite for its Type at start; a later change of Type shows only after
 * SetUpdata runs again.
 */
#include "game/match/CupController.h"

#include "engine/Runtime.h"
#include "engine/SceneObject.h"
#include "engine/Sprite.h"

namespace game {

void CupController::SetUpdata() {
  const char* path = nullptr;
  switch (Type) {
    case CupType::Enemy: path = "Cup/RedCup"; break;
    case CupType::Player: path = "Cup/BlueCup"; break;
  }
  if (path != nullptr) ImgCup->sprite = runtime().resources().load<engine::Sprite>(path);
}

}  // namespace game
