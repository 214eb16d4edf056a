#include "engine/NewFile.h"

#include <fcntl.h>

#include <cerrno>
#include <cstring>

#include "platform/system/Descriptor.h"

namespace engine {

NewFile createNewFile(const std::filesystem::path& file, std::string& why) {
  // With O_EXCL a symbolic link at the name fails as "exists", dangling or not.
  const os::Descriptor descriptor(::open(file.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOCTTY | O_CLOEXEC, 0644));
  if (descriptor.get() >= 0) return NewFile::Created;
  if (errno == EEXIST) return NewFile::AlreadyThere;
  why = std::strerror(errno);
  return NewFile::Failed;
}

}  // namespace engine
