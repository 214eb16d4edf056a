// JSON from outside the program (the data folder, the content), parsed
// within bounds its reader sets. A document nested deeper than any of ours
// would exhaust the stack of whatever walks it recursively later (writing
// it out, copying, comparing), and a huge one costs many times its size in
// memory: both are refused while parsing, as a damaged file is.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace engine {

struct JsonBounds {
  std::size_t largestBytes;  // of the text
  int deepest = 16;          // arrays and objects inside each other; ours need at most 7
};

// The document, or nothing with the reason in `why`: "is larger than N
// bytes", "is nested deeper than N levels", "is not valid JSON: ...".
std::optional<nlohmann::json> parseBoundedJson(std::string_view text, const JsonBounds& bounds, std::string& why);

}  // namespace engine
