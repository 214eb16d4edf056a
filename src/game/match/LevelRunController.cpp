/*
 * Selects a board by switching siblings on and off at two depths, difficulty and then level;
 * levelRun counts from 1, so level 3 is child 2.
 */
#include "game/match/LevelRunController.h"

#include "engine/SceneObject.h"

namespace game {
namespace {

// An index that no child has hides them all.
void showOnly(engine::SceneObject& parent, int index) {
  for (int i = 0; i < parent.childCount(); ++i) parent.child(i)->setActive(i == index);
}

}  // namespace

void LevelRunController::CreateBoardLevel(int levelRun, DifficultyLevel type) {
  const int difficulty = static_cast<int>(type);
  showOnly(*parentBoardLevels, difficulty);
  if (engine::SceneObject* boards = parentBoardLevels->child(difficulty)) showOnly(*boards, levelRun - 1);
}

}  // namespace game
