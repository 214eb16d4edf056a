#include "game/model/DataManager.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "engine/Log.h"
#include "game/model/ModelControl.h"

namespace game {

std::filesystem::path DataManager::markerFolder() const {
  return runtime().application().dataFolder() / "Resources" / "PlayerData";
}

void DataManager::LoadDataConfig() { LoadDataModel("playerData.dat"); }

void DataManager::LoadDataModel(const std::string& path) {
  const std::filesystem::path marker = markerFolder() / path;
  std::error_code error;
  if (std::filesystem::exists(marker, error)) return;

  std::FILE* file = std::fopen(marker.c_str(), "wb");
  if (file == nullptr || std::fclose(file) != 0) {
    engine::Log::write("first-run set-up stopped: cannot create " + marker.string() + ": " + std::strerror(errno));
    return;
  }
  ModelControl::SetHighScore(0);
  ModelControl::SetControlMode(1);
}

}  // namespace game
