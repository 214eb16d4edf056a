// The application: its folders, the screen size, the network and ending the
// program.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>

#include "engine/OperatingSystem.h"
#include "engine/Vec.h"

namespace engine {

struct ApplicationFolders {
  std::filesystem::path data;   // persistent: preferences, first-run marker
  std::filesystem::path cache;  // temporary: shared screenshots
};

class Application {
 public:
  explicit Application(ApplicationFolders folders) : folders_(std::move(folders)) {}

  // $XDG_DATA_HOME/cuptoss and $XDG_CACHE_HOME/cuptoss (or their ~/.local
  // and ~/.cache defaults).
  static ApplicationFolders defaultFolders();
  // Creates both folders and the data folder's "Resources/PlayerData", where
  // the game keeps its first-run marker; false (with a log line) when one
  // cannot be made.
  bool createFolders() const;

  const std::filesystem::path& dataFolder() const { return folders_.data; }
  const std::filesystem::path& cacheFolder() const { return folders_.cache; }

  Size screenSize() const { return screenSize_; }
  void setScreenSize(Size size) { screenSize_ = size; }  // by the backend

  // Each time the game leaves the front (the window loses focus or is
  // minimised) the backend counts it; the game compares counts, so a loss
  // seen only between two frames is not missed.
  void noteFocusLost() { ++focusLosses_; }
  std::uint64_t focusLosses() const { return focusLosses_; }

  void quit() { quitRequested_ = true; }
  bool quitRequested() const { return quitRequested_; }

  // What the system says, unless a test has set what the network does.
  NetworkReachability reachability() const;
  void setReachability(std::optional<NetworkReachability> forced) { forcedReachability_ = forced; }

 private:
  ApplicationFolders folders_;
  Size screenSize_{1080, 1920};
  bool quitRequested_ = false;
  std::uint64_t focusLosses_ = 0;
  std::optional<NetworkReachability> forcedReachability_;
};

}  // namespace engine
