/*
 * Tries parent folders in order of preference and makes a uniquely named folder in the first that
 * accepts one; the destructor deletes it with its content.
 */
#include "app/ScratchFolder.h"

#include <cstdlib>
#include <stdexcept>
#include <string>
#include <vector>

namespace app {
namespace {

std::vector<std::filesystem::path> candidateParents() {
  std::vector<std::filesystem::path> parents;
  if (const char* runtime = std::getenv("XDG_RUNTIME_DIR"); runtime != nullptr && runtime[0] == '/')
    parents.emplace_back(runtime);
  parents.emplace_back("/dev/shm");
  std::error_code error;
  const auto temporary = std::filesystem::temp_directory_path(error);
  if (!error) parents.push_back(temporary);
  return parents;
}

}  // namespace

ScratchFolder::ScratchFolder() {
  for (const auto& parent : candidateParents()) {
    // mkdtemp writes the chosen name over the six X's, so `pattern` must be writable and holds the
    // real path afterwards.
    std::string pattern = (parent / "cuptoss-sim-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) continue;
    path_ = pattern;
    return;
  }
  throw std::runtime_error("no temporary folder for the simulated matches");
}

ScratchFolder::~ScratchFolder() {
  std::error_code ignored;
  // The error code form keeps a failed removal from throwing out of the destructor.
  std::filesystem::remove_all(path_, ignored);
}

}  // namespace app
