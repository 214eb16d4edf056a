#include "engine/FileReplace.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <unistd.h>

#include "engine/DataFolderSync.h"

namespace engine {

bool replaceFileAtomically(const std::filesystem::path& file, const std::string& contents, std::string& why) {
  std::filesystem::path temporary = file;
  temporary += ".tmp";
  std::FILE* out = std::fopen(temporary.c_str(), "wb");
  bool written = out != nullptr;
  if (written) {
    written = std::fwrite(contents.data(), 1, contents.size(), out) == contents.size();
    written = std::fflush(out) == 0 && written;
    written = ::fsync(fileno(out)) == 0 && written;
    written = std::fclose(out) == 0 && written;
  }
  if (written) written = std::rename(temporary.c_str(), file.c_str()) == 0;
  if (!written) {
    why = std::strerror(errno);
    std::error_code ignored;
    std::filesystem::remove(temporary, ignored);
    return false;
  }
  syncDataFolder();
  return true;
}

std::optional<std::filesystem::path> moveAside(const std::filesystem::path& file, std::string& why) {
  std::filesystem::path aside;
  for (int copy = 1;; ++copy) {
    aside = file;
    aside += ".corrupt-" + std::to_string(copy);
    std::error_code error;
    if (!std::filesystem::exists(aside, error)) break;
  }
  std::error_code error;
  std::filesystem::rename(file, aside, error);
  if (!error) return aside;
  why = error.message();
  return std::nullopt;
}

}  // namespace engine
