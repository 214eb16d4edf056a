/*
 * Reads a whole regular file into memory within a byte limit. One overload reports failure through
 * why and nullopt; the other wraps it and throws OutsideFileError with the same reason. Size is
 * checked before reading and again after each piece, as the file can change meanwhile.
 */
#include "engine/OutsideFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <optional>
#include <utility>

#include "platform/system/Descriptor.h"

namespace engine {

std::optional<std::string> readOutsideFile(const std::filesystem::path& file, std::size_t largestBytes,
                                           std::string& why) {
  const auto fail = [&why](std::string reason) {
    why = std::move(reason);
    return std::nullopt;
  };
  // Opening a FIFO for reading waits for a writer unless it is non-blocking.
  const os::Descriptor descriptor(::open(file.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
  if (descriptor.get() < 0) return fail(std::string("cannot be read: ") + std::strerror(errno));
  struct stat status {};
  // Asking the open descriptor, not the path, describes the very file that is read.
  if (::fstat(descriptor.get(), &status) != 0) return fail(std::string("cannot be read: ") + std::strerror(errno));
  if (!S_ISREG(status.st_mode)) return fail("is not a regular file");
  if (static_cast<std::uintmax_t>(status.st_size) > largestBytes)
    return fail("is larger than " + std::to_string(largestBytes) + " bytes");
  // The file may grow while it is read: one byte more than allowed says so.
  std::string contents(static_cast<std::size_t>(status.st_size) + 1, '\0');
  std::size_t filled = 0;
  while (filled < contents.size()) {
    const ssize_t got = ::read(descriptor.get(), contents.data() + filled, contents.size() - filled);
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) return fail(std::string("read failed: ") + std::strerror(errno));
    // End of file; one that shrank since fstat simply ends here, with fewer bytes than expected.
    if (got == 0) break;
    filled += static_cast<std::size_t>(got);
    if (filled > largestBytes) return fail("is larger than " + std::to_string(largestBytes) + " bytes");
    // Here filled is at most largestBytes, so the new size leaves room to read on: with a limit of
    // 100, a full buffer of 60 grows to 101, not 120.
    if (filled == contents.size()) contents.resize(std::min(contents.size() * 2, largestBytes + 1));
  }
  contents.resize(filled);
  return contents;
}

std::string readOutsideFile(const std::filesystem::path& file, std::size_t largestBytes) {
  std::string why;
  auto contents = readOutsideFile(file, largestBytes, why);
  if (!contents) throw OutsideFileError(why);
  return std::move(*contents);
}

}  // namespace engine
