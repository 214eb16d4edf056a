// The command line is typed by people: any arguments give options the
// program can run with, or a UsageError. The input is the arguments, each
// ended by a zero byte.
#include <algorithm>
#include <string>
#include <vector>

#include "app/CommandLine.h"
#include "fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::vector<std::string> arguments;
  std::string_view rest = fuzzing::text(data, size);
  while (!rest.empty()) {
    const std::size_t end = std::min(rest.find('\0'), rest.size());
    arguments.emplace_back(rest.substr(0, end));
    rest.remove_prefix(std::min(end + 1, rest.size()));
  }
  try {
    const app::Options options = app::parseCommandLine(arguments);
    const auto [width, height] = options.size;
    fuzzing::require(width >= 16 && height >= 16 && width <= 8192 && height <= 8192, "the viewport is of a sane size");
    fuzzing::require(!options.play || (options.play->level >= 1 && options.play->level <= 5), "the level exists");
    fuzzing::require(!options.autoplay || (*options.autoplay >= 0 && *options.autoplay <= 1), "the skill is 0 to 1");
  } catch (const app::UsageError&) {
  }
  return 0;
}
