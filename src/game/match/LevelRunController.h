// Shows the board of one difficulty and level.
#pragma once

#include "engine/Component.h"
#include "engine/Ref.h"
#include "game/model/Enumerations.h"

namespace game {

class LevelRunController : public engine::ComponentOf<LevelRunController> {
 public:
  engine::ObjectRef parentBoardLevels;  // child per difficulty, each with a child per level

  // Shows exactly the board of `type` and, within it, of `levelRun`.
  void CreateBoardLevel(int levelRun, DifficultyLevel type);

 protected:
  // Always the first Easy board, whatever level is played.
  void onCreate() override { CreateBoardLevel(1, DifficultyLevel::Easy); }
};

}  // namespace game
