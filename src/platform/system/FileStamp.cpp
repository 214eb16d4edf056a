/*
 * Condenses a regular file's size and modification time into a stamp; other kinds and failed
 * lookups give nullopt.
 */
#include <sys/stat.h>

#include "engine/OperatingSystem.h"

namespace engine::os {

std::optional<FileStamp> fileStamp(const std::filesystem::path& file) {
  struct stat seen {};
  if (::stat(file.c_str(), &seen) != 0 || !S_ISREG(seen.st_mode)) return std::nullopt;
  constexpr std::int64_t kNanosecondsPerSecond = 1'000'000'000;
  // 2 s and 5 ns become 2000000005.
  return FileStamp{static_cast<std::uintmax_t>(seen.st_size),
                   static_cast<std::int64_t>(seen.st_mtim.tv_sec) * kNanosecondsPerSecond + seen.st_mtim.tv_nsec};
}

}  // namespace engine::os
