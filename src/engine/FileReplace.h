// Files written whole or not at all, and damaged files kept for a person to
// look at. Shared by every store of the data folder.
#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace engine {

// Replaces `file` with `contents` through a temporary file beside it
// (write, flush, sync, rename), so a reader sees the old file or the new
// one, never a part. False (with the reason in `why`) when it cannot; the
// old file is then left as it was.
bool replaceFileAtomically(const std::filesystem::path& file, const std::string& contents, std::string& why);

// Moves `file` to the first free name "FILE.corrupt-N", never over an
// earlier copy; the new name, or empty with the reason in `why`.
std::optional<std::filesystem::path> moveAside(const std::filesystem::path& file, std::string& why);

}  // namespace engine
