// The desktop's share sheet: the file goes to the desktop's default opener
// ("xdg-open", found on PATH, run without a shell with the path as its one
// argument) and the game shows a short notice with the file's path. Without
// an opener, or where none may run (a headless run), the notice alone. A
// link is the friend's to open, so it is only shown, never opened here.
#pragma once

#include <sys/types.h>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "engine/ShareSheet.h"

namespace engine {
class Runtime;
}  // namespace engine

namespace sdl {

class DesktopShareSheet : public engine::ShareSheet {
 public:
  // `opener`: the program to run, empty for the notice alone; the notice
  // goes to the runtime's service screens.
  DesktopShareSheet(engine::Runtime& runtime, std::optional<std::filesystem::path> opener);
  ~DesktopShareSheet() override;
  DesktopShareSheet(const DesktopShareSheet&) = delete;
  DesktopShareSheet& operator=(const DesktopShareSheet&) = delete;

  // "xdg-open" on $PATH, if there is one.
  static std::optional<std::filesystem::path> findDefaultOpener();

  void share(const std::filesystem::path& file, const std::string& subject, const std::string& text) override;
  void shareLink(const std::string& link, const std::string& subject, const std::string& text) override;

 private:
  bool open(const std::filesystem::path& file);
  void reapFinished();

  engine::Runtime& runtime_;
  std::optional<std::filesystem::path> opener_;
  std::vector<pid_t> running_;  // openers not yet waited for
};

}  // namespace sdl
