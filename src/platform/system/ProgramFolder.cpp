/*
 * Follows /proc/self/exe to the running program's folder; failure gives an empty path.
 */
#include "engine/OperatingSystem.h"

namespace engine::os {

std::filesystem::path programFolder() {
  std::error_code error;
  return std::filesystem::read_symlink("/proc/self/exe", error).parent_path();
}

}  // namespace engine::os
