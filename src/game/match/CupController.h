// One cup of a rack: it wears its side's colour.
#pragma once

#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/SpriteRenderer.h"
#include "game/model/Enumerations.h"

namespace game {

class CupController : public engine::ComponentOf<CupController> {
 public:
  engine::Ref<engine::SpriteRenderer> ImgCup;
  CupType Type = CupType::Player;

  // "Cup/RedCup" for the opponent's cups, "Cup/BlueCup" for the player's.
  void SetUpdata();

 protected:
  void onStart() override { SetUpdata(); }
};

}  // namespace game
