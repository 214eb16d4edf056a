// The first-run set-up: on the first start of an installation it leaves a
// marker file and gives the two preferences their first values.
#pragma once

#include <filesystem>
#include <string>

#include "engine/Singleton.h"

namespace game {

class DataManager : public engine::Singleton<DataManager> {
 public:
  void LoadDataConfig();
  // Creates the marker `path` in the marker folder, then stores a high score
  // of 0 and control mode 1; does nothing when the marker exists. A marker
  // that cannot be created stops the set-up with a log line, so the next
  // start tries again.
  void LoadDataModel(const std::string& path);

  // The data folder's "Resources/PlayerData".
  std::filesystem::path markerFolder() const;

 protected:
  void onStart() override { LoadDataConfig(); }
};

}  // namespace game
