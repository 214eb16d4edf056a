#include <fcntl.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstring>

#include "engine/OperatingSystem.h"
#include "platform/system/Descriptor.h"

namespace engine::os {
namespace {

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

}  // namespace

bool replaceFile(const std::filesystem::path& file, std::string_view contents, std::string& why) {
  std::string temporary;
  const int descriptor = createTemporary(file, temporary);
  if (descriptor < 0) {
    why = std::strerror(errno);
    return false;
  }
  bool done = writeAll(descriptor, contents) && ::fsync(descriptor) == 0;
  if (!done) why = std::strerror(errno);
  if (::close(descriptor) != 0 && done) {
    done = false;
    why = std::strerror(errno);
  }
  if (done && std::rename(temporary.c_str(), file.c_str()) != 0) {
    done = false;
    why = std::strerror(errno);
  }
  if (!done) ::unlink(temporary.c_str());
  return done;
}

}  // namespace engine::os
