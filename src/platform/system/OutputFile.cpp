#include "engine/OutputFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <system_error>

#include "platform/system/Descriptor.h"

namespace engine {
namespace {

constexpr int kLongestLinkChain = 40;  // as the system's own path walk allows

[[noreturn]] void fail(const std::string& why) { throw OutputFileError(why); }

std::string kindOf(mode_t mode) {
  if (S_ISDIR(mode)) return "is a folder";
  if (S_ISFIFO(mode)) return "is a FIFO";
  if (S_ISSOCK(mode)) return "is a socket";
  if (S_ISCHR(mode) || S_ISBLK(mode)) return "is a device";
  return "is not a regular file";
}

}  // namespace

std::filesystem::path outputTarget(const std::filesystem::path& file) {
  if (file.empty()) fail("names no file");
  std::filesystem::path target = file;
  for (int links = 0;; ++links) {
    struct stat status {};
    if (::lstat(target.c_str(), &status) != 0) {
      if (errno == ENOENT) return target;
      fail(std::string("cannot be reached: ") + std::strerror(errno));
    }
    if (S_ISREG(status.st_mode)) return target;
    if (!S_ISLNK(status.st_mode)) fail(kindOf(status.st_mode));
    if (links == kLongestLinkChain) fail("is a loop of symbolic links");
    std::error_code error;
    const std::filesystem::path leadsTo = std::filesystem::read_symlink(target, error);
    if (error) fail("cannot be reached: " + error.message());
    target = target.parent_path() / leadsTo;  // an absolute link replaces the whole path
  }
}

OutputFile::OutputFile(const std::filesystem::path& file) {
  if (file == kStandardOutput) {
    descriptor_ = ::dup(STDOUT_FILENO);
    if (descriptor_ < 0) fail(std::string("cannot be written: ") + std::strerror(errno));
    regular_ = false;
    return;
  }
  // Not truncated at open: what stands there is looked at first. A FIFO
  // opened without blocking fails at once when no one reads it.
  os::Descriptor descriptor(
      ::open(outputTarget(file).c_str(), O_WRONLY | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC, 0644));
  if (descriptor.get() < 0) fail(std::string("cannot be written: ") + std::strerror(errno));
  struct stat status {};
  if (::fstat(descriptor.get(), &status) != 0) fail(std::string("cannot be written: ") + std::strerror(errno));
  if (!S_ISREG(status.st_mode)) fail(kindOf(status.st_mode));
  if (::ftruncate(descriptor.get(), 0) != 0) fail(std::string("cannot be written: ") + std::strerror(errno));
  descriptor_ = descriptor.release();
}

OutputFile::~OutputFile() { ::close(descriptor_); }

bool OutputFile::append(std::string_view piece) {
  if (!failure_.empty()) return false;
  if (os::writeAll(descriptor_, piece)) {
    length_ += piece.size();
    return true;
  }
  failure_ = std::strerror(errno);
  // Taking the cut piece back frees what it took, so it works on a full disk too.
  if (regular_ && ::ftruncate(descriptor_, static_cast<off_t>(length_)) != 0)
    failure_ += std::string(", and its last piece stays cut: ") + std::strerror(errno);
  return false;
}

}  // namespace engine
