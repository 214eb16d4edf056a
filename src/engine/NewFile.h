// Making a file only where nothing stands yet, as the first-run marker is:
// whatever has the name already counts, even a symbolic link that leads
// nowhere, which is never followed, so nothing is made outside the folder.
// One step, so of two copies starting at once only one makes it. The
// platform layer answers it (src/platform/system/).
#pragma once

#include <filesystem>
#include <string>

namespace engine {

enum class NewFile { Created, AlreadyThere, Failed };

// Creates `file` empty; Failed, with the reason in `why`, when it cannot.
NewFile createNewFile(const std::filesystem::path& file, std::string& why);

}  // namespace engine
