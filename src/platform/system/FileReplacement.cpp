#include <unistd.h>

#include <cstdio>

#include "engine/OperatingSystem.h"

namespace engine::os {

bool replaceFile(const std::filesystem::path& temporary, const std::filesystem::path& file, std::string_view contents) {
  std::FILE* out = std::fopen(temporary.c_str(), "wb");
  bool written = out != nullptr;
  if (written) {
    written = std::fwrite(contents.data(), 1, contents.size(), out) == contents.size();
    written = std::fflush(out) == 0 && written;
    written = ::fsync(fileno(out)) == 0 && written;
    written = std::fclose(out) == 0 && written;
  }
  return written && std::rename(temporary.c_str(), file.c_str()) == 0;
}

}  // namespace engine::os
