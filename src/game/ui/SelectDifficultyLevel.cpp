/*
 * Turns a difficulty into an index, shows that tick mark and hides the others, and stores the
 * choice in ModelControl, where the start of a match reads it.
 */
#include "game/ui/SelectDifficultyLevel.h"

#include "engine/SceneObject.h"
#include "game/model/ModelControl.h"

namespace game {

void SelectDifficultyLevel::SetupData(DifficultyLevel difficultyLevel) {
  switch (difficultyLevel) {
    case DifficultyLevel::Hard: Ticklevel(2); break;
    case DifficultyLevel::Medium: Ticklevel(1); break;
    case DifficultyLevel::Easy: Ticklevel(0); break;
    default: break;
  }
  ModelControl::difficultyLevel = difficultyLevel;
}

void SelectDifficultyLevel::Ticklevel(int indext) {
  for (int i = 0; i < static_cast<int>(IconSelect.size()); ++i) {
    if (IconSelect[i]) IconSelect[i]->setActive(i == indext);
  }
}

}  // namespace game
