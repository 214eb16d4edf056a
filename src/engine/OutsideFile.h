// Reading a file the game did not write in this run: content, preferences,
// the stores, input scripts and replays. Whatever stands at the path, the read ends: only a regular
// file is read (a FIFO would block the start for good, a link to a device
// would never end), and only up to a size the caller expects. The platform
// layer answers it (src/platform/system/), as the operating system's part.
#pragma once

#include <cstddef>
#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>

namespace engine {

class OutsideFileError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The whole file; throws OutsideFileError, without the path, saying why not.
std::string readOutsideFile(const std::filesystem::path& file, std::size_t largestBytes);
// The same without throwing, for the browser build, which catches in one
// place only: nothing, with `why` said.
std::optional<std::string> readOutsideFile(const std::filesystem::path& file, std::size_t largestBytes,
                                           std::string& why);

}  // namespace engine
