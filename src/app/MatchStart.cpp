/*
 * Fills in what a match reads as it starts: the shared model state for a chosen level, or the
 * names and control modes of two players.
 */
#include "app/MatchStart.h"

#include <ostream>

#include "game/model/ModelControl.h"

namespace app {

bool prepareMatch(const PlayRequest& play, std::ostream& err) {
  game::ModelControl::difficultyLevel = play.difficulty;
  game::ModelControl::LevelRun = play.level;
  if (!game::ModelControl::LoadDataLevel()) {
    err << "cuptoss: the record of " << game::DifficultyLevelName(play.difficulty) << " level " << play.level
        << " cannot be used\n";
    return false;
  }
  // Reached only with a usable record; on failure the difficulty and level above stay changed.
  game::ModelControl::NextScene = game::Scene::Play;
  return true;
}

game::TwoPlayerSetup twoPlayerSetup(const Options& options) {
  game::TwoPlayerSetup setup;
  if (options.names) setup.names = *options.names;
  setup.controlModes = {options.controlMode.value_or(0), options.controlOther.value_or(0)};
  return setup;
}

}  // namespace app
