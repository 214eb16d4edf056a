/*
 * Gives access to the stored preferences and to checks on the shared state. The preferences are
 * read afresh at each call, and each setter saves before it returns. `LoadDataLevel` turns the
 * chosen difficulty and level into the record that a match reads.
 */
#include "game/model/ModelControl.h"

#include "engine/Runtime.h"

namespace game {
namespace {

constexpr const char* kHighScoreKey = "score";
constexpr const char* kControlModeKey = "ControlMode";

engine::Preferences& preferences() { return engine::Runtime::current().preferences(); }

}  // namespace

const std::string& ModelControl::GetTagball(Tag tag) { return TagBall[static_cast<std::size_t>(tag)]; }

float ModelControl::GetHighScore() { return preferences().getFloat(kHighScoreKey); }

void ModelControl::SetHighScore(float highScore) {
  preferences().setFloat(kHighScoreKey, highScore);
  preferences().save();
}

int ModelControl::GetControlMode() { return preferences().getInt(kControlModeKey); }

void ModelControl::SetControlMode(int controlMode) {
  preferences().setInt(kControlModeKey, controlMode);
  preferences().save();
}

bool ModelControl::AcceptsAim() {
  // Uses game time, the clock `aimResumesAt` is set in; the moment itself already counts as
  // resumed.
  return gameFinish == GameFinish::RunEnless && engine::Runtime::current().time().time >= aimResumesAt;
}

bool ModelControl::HaveInternet() {
  return engine::Runtime::current().application().reachability() != engine::NetworkReachability::NotReachable;
}

bool ModelControl::LoadDataLevel() {
  const auto path = DataLevel::ResourcePath(difficultyLevel, LevelRun);
  if (!path) return false;
  // Assigned before the test, so a failed load cannot leave the previous level's record in use.
  dataLevel = engine::Runtime::current().resources().load<DataLevel>(*path);
  return dataLevel != nullptr;
}

}  // namespace game
