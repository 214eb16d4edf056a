// What a player's name may be: 1 to 24 characters of letters, digits,
// spaces and _-.' with no space at either end. Letters are those of the
// Latin, Greek and Cyrillic scripts; control and format characters never pass.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace server {

// Why `name` (UTF-8) is no name, or nothing when it is one.
std::optional<std::string> nameProblem(std::string_view name);

}  // namespace server
