#include "app/ContentFolder.h"

namespace app {

std::filesystem::path contentFolder(const std::optional<std::filesystem::path>& flag) {
  if (flag) return *flag;
#ifdef CUPTOSS_PACKED_ASSETS
  return CUPTOSS_PACKED_ASSETS;
#else
  std::error_code error;
  const auto programFolder = std::filesystem::read_symlink("/proc/self/exe", error).parent_path();
  auto installed = programFolder.parent_path() / "share" / "cuptoss" / "assets";
  if (std::filesystem::is_directory(installed, error)) return installed;
  return programFolder / "assets";
#endif
}

}  // namespace app
