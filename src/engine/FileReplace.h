// Replacing a whole file atomically: readers see the old file or the new
// one, never a part. The new contents go to a temporary file of this writer
// alone beside it (so two copies of the game on one data folder never write
// into each other's), are flushed to disk and renamed over the file; of two
// writers at once, the last rename wins.
#pragma once

#include <filesystem>
#include <string_view>
#include <system_error>

namespace engine {

// Empty on success; on failure the old file is untouched and no temporary
// file is left behind.
std::error_code replaceFile(const std::filesystem::path& file, std::string_view contents);

}  // namespace engine
