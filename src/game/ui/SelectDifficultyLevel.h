// The menu's difficulty choice: one tick mark per difficulty, the chosen
// one shown.
#pragma once

#include <array>

#include "engine/Component.h"
#include "engine/Ref.h"
#include "game/model/Enumerations.h"

namespace game {

class SelectDifficultyLevel : public engine::ComponentOf<SelectDifficultyLevel> {
 public:
  std::array<engine::ObjectRef, 3> IconSelect;  // Easy, Medium, Hard

  void SetupData(DifficultyLevel difficultyLevel);
  void Ticklevel(int indext);
};

}  // namespace game
