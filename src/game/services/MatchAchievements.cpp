/*
 * Turns match events into unlock requests, using the identifiers that GPGSIds holds at that
 * moment.
 */
#include "game/services/MatchAchievements.h"

#include "game/services/GPGSIds.h"
#include "game/services/GooglePlayManager.h"

namespace game {

void MatchAchievements::OnHitInARow(int hits) {
  // Tested for equality, so a run that goes on to 5 or 6 hits reports only at the fourth.
  if (hits == kHitsInARow) GooglePlayManager::Instance()->UnlockAchievement(GPGSIds::achievement_combo_of_4);
}

void MatchAchievements::OnWin(int level) {
  GooglePlayManager::Instance()->UnlockAchievement(GPGSIds::achievement_first_win);
  if (level == kLastLevel) GooglePlayManager::Instance()->UnlockAchievement(GPGSIds::achievement_level_5_win);
}

}  // namespace game
