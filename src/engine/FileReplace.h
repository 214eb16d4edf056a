// Files written whole or not at all, and damaged files kept for a person to
// look at. Shared by every store of the data folder.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

// Replaces `file` with `contents` so a reader sees the old file or the new
// one, never a part. The contents go to a temporary file of this writer
// alone beside it (so two copies of the game on one data folder never write
// into each other's), are flushed to disk and renamed over the file; of two
// writers at once, the last rename wins. False (with the reason in `why`)
// when it cannot; the old file is then left as it was and no temporary file
// stays behind.
bool replaceFileAtomically(const std::filesystem::path& file, std::string_view contents, std::string& why);

// Moves `file` to the first free name "FILE.corrupt-N", never over an
// earlier copy; the new name, or empty with the reason in `why`.
std::optional<std::filesystem::path> moveAside(const std::filesystem::path& file, std::string& why);

}  // namespace engine
