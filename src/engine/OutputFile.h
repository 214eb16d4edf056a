// Files a run writes where its command line says: the trace, the recording
// and the snapshot. They are checked as the files it reads are: a new file
// or a regular one, or a symbolic link to one (written through, as a shell
// would); never a device, a FIFO, a socket or a folder, which would block
// the run, swallow its output or lose the node to a rename. The platform
// layer answers it (src/platform/system/), as the operating system's part.
#pragma once

#include <cstdint>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <string_view>

namespace engine {

class OutputFileError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The file a write at `file` reaches: `file` itself, or where its symbolic
// links lead. Throws OutputFileError, without the path, saying why nothing
// may be written there. A file that does not exist yet is fine.
std::filesystem::path outputTarget(const std::filesystem::path& file);

// An output written while the run goes on, in whole pieces (lines, frames):
// a piece that does not fit (a full disk, a size limit) is taken back, so
// the file always ends after its last whole piece, and nothing is written
// after it. Named "-", it is the standard output, as for most tools, which
// is neither checked nor emptied; a piece its reader does not take (a
// closed pipe) ends it too.
class OutputFile {
 public:
  static constexpr std::string_view kStandardOutput = "-";

  // Creates or empties the file; throws OutputFileError, without the path.
  explicit OutputFile(const std::filesystem::path& file);
  ~OutputFile();
  OutputFile(const OutputFile&) = delete;
  OutputFile& operator=(const OutputFile&) = delete;

  // False once a piece could not be written whole.
  bool append(std::string_view piece);
  // Why the file stopped growing; empty while it grows.
  const std::string& failure() const { return failure_; }

 private:
  int descriptor_ = -1;
  bool regular_ = true;       // false for the standard output, which cannot be taken back
  std::uint64_t length_ = 0;  // bytes, of whole pieces
  std::string failure_;
};

}  // namespace engine
