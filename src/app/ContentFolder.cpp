/*
 * Picks the content folder: a given flag wins as it stands, then a packed build's fixed path, then
 * folders found relative to the program.
 */
#include "app/ContentFolder.h"

#include "engine/OperatingSystem.h"

namespace app {

std::filesystem::path contentFolder(const std::optional<std::filesystem::path>& flag) {
  if (flag) return *flag;
#ifdef CUPTOSS_PACKED_ASSETS
  return CUPTOSS_PACKED_ASSETS;
#else
  std::error_code error;
  const auto programFolder = engine::os::programFolder();
  auto installed = programFolder.parent_path() / "share" / "cuptoss" / "assets";
  // With the error code passed, a failed lookup counts as "not installed" instead of throwing.
  if (std::filesystem::is_directory(installed, error)) return installed;
  return programFolder / "assets";
#endif
}

}  // namespace app
