// Text from outside the program (a user's name, a file's, a flag's) as the
// game shows, logs and keeps it: valid UTF-8 with every control character
// written out, so nothing a terminal acts on passes through and no line
// splits in two.
#pragma once

#include <string>
#include <string_view>

namespace engine {

// `text` with each byte that is not well-formed UTF-8 as U+FFFD and each
// control character as an escape: "\x1b" (C0 and DEL), "\u009b" (C1).
// Applied twice it changes nothing more.
std::string printableText(std::string_view text);

}  // namespace engine
