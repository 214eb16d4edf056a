// A fresh folder for the data of simulated matches, removed with everything
// in it afterwards. It lies in memory where the system has such a place (the
// user's runtime folder, then /dev/shm; both tmpfs), so the matches' saves
// cost no disk and matches side by side do not queue for it; else under the
// temporary folder.
#pragma once

#include <filesystem>

namespace app {

class ScratchFolder {
 public:
  ScratchFolder();  // throws std::runtime_error when no folder can be made
  ~ScratchFolder();
  ScratchFolder(const ScratchFolder&) = delete;
  ScratchFolder& operator=(const ScratchFolder&) = delete;

  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
};

}  // namespace app
