/*
 * Wires a grid of buttons to match starts and shows only the cells whose level has been reached.
 * The wiring is done once, at start, while the visible cells and their captions are worked out
 * again from LevelProgress at each opening. Grid indexes count levels from 0 and a LevelPlace
 * counts them from 1; placeOf is the one bridge between the two.
 */
#include "game/ui/UILevelChoice.h"

#include "engine/SceneObject.h"
#include "game/model/NumberText.h"
#include "game/ui/PageMenuController.h"
#include "game/ui/UIButton.h"

namespace game {
namespace {

// Cells[2][0] stands for level 1 of the DifficultyLevel whose value is 2, so the rows must follow
// the enum's values.
LevelPlace placeOf(int difficulty, int level) { return {static_cast<DifficultyLevel>(difficulty), level + 1}; }

}  // namespace

void UILevelChoice::onStart() {
  for (int difficulty = 0; difficulty < kDifficulties; ++difficulty)
    for (int level = 0; level < LevelProgress::kLevels; ++level)
      Cells[difficulty][level].button->SetUpEvent([this, place = placeOf(difficulty, level)] {
        // The menu's notice says why a match did not start; the card would cover it.
        object().setActive(false);
        PageMenuController::Instance()->StartLevel(place);
      });
  BtnPractice->SetUpEvent([this] {
    object().setActive(false);
    PageMenuController::Instance()->StartPractice();
  });
  BtnBack->SetUpEvent([this] { object().setActive(false); });
  showReached();
}

void UILevelChoice::Open() {
  object().setActive(true);
  showReached();
}

void UILevelChoice::showReached() {
  for (int difficulty = 0; difficulty < kDifficulties; ++difficulty)
    for (int level = 0; level < LevelProgress::kLevels; ++level) {
      const LevelPlace place = placeOf(difficulty, level);
      const Cell& cell = Cells[difficulty][level];
      const bool reached = LevelProgress::IsReached(place);
      cell.button->object().setActive(reached);
      // An unreached cell keeps its old caption, since its button is off anyway.
      if (!reached) continue;
      const float best = LevelProgress::BestScore(place);
      cell.best->setText(best > 0 ? "Best " + FormatGeneral(best) : "Not won yet");
    }
}

}  // namespace game
