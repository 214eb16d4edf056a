/*
 * Wraps the system's file replacement and a numbered rename for damaged files.
 */
#include "engine/FileReplace.h"

#include "engine/DataFolderSync.h"
#include "engine/OperatingSystem.h"

namespace engine {

bool replaceFileAtomically(const std::filesystem::path& file, std::string_view contents, std::string& why) {
  if (!os::replaceFile(file, contents, why)) return false;
  // Reached only once the replacement succeeded, so a failed write hands nothing over.
  syncDataFolder();
  return true;
}

std::optional<std::filesystem::path> moveAside(const std::filesystem::path& file, std::string& why) {
  std::filesystem::path aside;
  for (int copy = 1;; ++copy) {
    aside = file;
    aside += ".corrupt-" + std::to_string(copy);
    std::error_code error;
    // With .corrupt-1 and .corrupt-2 taken, the loop stops at 3; an exists call that fails returns
    // false and ends it too.
    if (!std::filesystem::exists(aside, error)) break;
  }
  std::error_code error;
  std::filesystem::rename(file, aside, error);
  if (!error) return aside;
  why = error.message();
  return std::nullopt;
}

}  // namespace engine
