#include "engine/FileReplace.h"

#include <fcntl.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <string>

namespace engine {
namespace {

std::error_code lastError() { return {errno, std::generic_category()}; }

// A name no other writer uses: this process's id and its own count of
// temporaries, created exclusively so even a stale file of that name is
// never written into.
int createTemporary(const std::filesystem::path& file, std::string& name) {
  static std::atomic<unsigned> made = 0;
  for (int attempt = 0; attempt < 100; ++attempt) {
    name = file.string() + "." + std::to_string(::getpid()) + "-" + std::to_string(++made) + ".tmp";
    const int descriptor = ::open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (descriptor >= 0 || errno != EEXIST) return descriptor;
  }
  return -1;
}

bool writeAll(int descriptor, std::string_view contents) {
  while (!contents.empty()) {
    const ssize_t written = ::write(descriptor, contents.data(), contents.size());
    if (written < 0 && errno == EINTR) continue;
    if (written == 0) errno = EIO;
    if (written <= 0) return false;
    contents.remove_prefix(static_cast<std::size_t>(written));
  }
  return true;
}

}  // namespace

std::error_code replaceFile(const std::filesystem::path& file, std::string_view contents) {
  std::string temporary;
  const int descriptor = createTemporary(file, temporary);
  if (descriptor < 0) return lastError();
  bool done = writeAll(descriptor, contents) && ::fsync(descriptor) == 0;
  std::error_code error = done ? std::error_code() : lastError();
  if (::close(descriptor) != 0 && done) {
    done = false;
    error = lastError();
  }
  if (done && std::rename(temporary.c_str(), file.c_str()) != 0) {
    done = false;
    error = lastError();
  }
  if (!done) ::unlink(temporary.c_str());
  return error;
}

}  // namespace engine
