/*
 * Takes the creation of a marker file as the test for a first start, so one call both asks and
 * claims. Only a newly made marker leads on to the preference writes.
 */
#include "game/model/DataManager.h"

#include <string>

#include "engine/Log.h"
#include "engine/NewFile.h"
#include "engine/Runtime.h"
#include "game/model/ModelControl.h"

namespace game {

std::filesystem::path DataManager::markerFolder() const {
  return runtime().application().dataFolder() / "Resources" / "PlayerData";
}

void DataManager::LoadDataConfig() { LoadDataModel("playerData.dat"); }

void DataManager::LoadDataModel(const std::string& path) {
  const std::filesystem::path marker = markerFolder() / path;
  std::string why;
  const engine::NewFile made = engine::createNewFile(marker, why);
  if (made == engine::NewFile::AlreadyThere) return;
  if (made == engine::NewFile::Failed) {
    engine::Log::write("first-run set-up stopped: cannot create " + marker.string() + ": " + why);
    return;
  }
  // Should the program end between marker and writes, little is lost: absent preferences read as
  // 0, and control mode 0 counts as the swipe arrow.
  ModelControl::SetHighScore(0);
  ModelControl::SetControlMode(ControlStoredValue(ControlArrow::Nomarl));
}

}  // namespace game
