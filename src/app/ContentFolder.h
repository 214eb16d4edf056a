// Where a program of the project finds the game's content.
#pragma once

#include <filesystem>
#include <optional>

namespace app {

// The flag's folder, else the installed copy in the prefix the program runs
// from, else the build tree's link to the source copy. No source path is
// built into the program, so an installed one never reads it.
std::filesystem::path contentFolder(const std::optional<std::filesystem::path>& flag);

}  // namespace app
