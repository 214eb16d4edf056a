// The runtime and the game see only the C++ library, the JSON library and the
// layers below them: a header of SDL, of a platform or of the operating
// system in src/engine/ or src/game/ fails here, with the line that has it.
// The server stands above everything, and nothing includes it.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <string>
#include <vector>

namespace {

const std::set<std::string>& libraryHeaders() {
  static const std::set<std::string> headers{
      // The C++ library, C++20.
      "algorithm", "any", "array", "atomic", "barrier", "bit", "bitset", "charconv", "chrono", "compare", "complex",
      "concepts", "condition_variable", "coroutine", "deque", "exception", "execution", "filesystem", "format",
      "forward_list", "fstream", "functional", "future", "initializer_list", "iomanip", "ios", "iosfwd", "iostream",
      "istream", "iterator", "latch", "limits", "list", "locale", "map", "memory", "memory_resource", "mutex", "new",
      "numbers", "numeric", "optional", "ostream", "queue", "random", "ranges", "ratio", "regex", "scoped_allocator",
      "semaphore", "set", "shared_mutex", "source_location", "span", "sstream", "stack", "stdexcept", "stop_token",
      "streambuf", "string", "string_view", "syncstream", "system_error", "thread", "tuple", "type_traits", "typeindex",
      "typeinfo", "unordered_map", "unordered_set", "utility", "valarray", "variant", "vector", "version",
      // Its C headers.
      "cassert", "cctype", "cerrno", "cfenv", "cfloat", "cinttypes", "climits", "clocale", "cmath", "csetjmp",
      "csignal", "cstdarg", "cstddef", "cstdint", "cstdio", "cstdlib", "cstring", "ctime", "cuchar", "cwchar",
      "cwctype",
      // The browser build's C++ library keeps coroutines here.
      "experimental/coroutine", "nlohmann/json.hpp"};
  return headers;
}

// Every include of the files under `folder` that is neither a library header
// nor a header of `allowedFolders`, as "file:line: header".
std::vector<std::string> strayIncludes(const std::filesystem::path& folder,
                                       const std::vector<std::string>& allowedFolders) {
  static const std::regex include(R"(^\s*#\s*include\s*([<"])([^>"]+)[>"])");
  std::vector<std::string> stray;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(folder)) {
    if (!entry.is_regular_file()) continue;
    std::ifstream source(entry.path());
    std::string line;
    for (int number = 1; std::getline(source, line); ++number) {
      std::smatch match;
      if (!std::regex_search(line, match, include)) continue;
      const std::string header = match[2];
      bool allowed = match[1] == "<" && libraryHeaders().contains(header);
      for (const std::string& allowedFolder : allowedFolders)
        allowed = allowed || (match[1] == "\"" && header.starts_with(allowedFolder + "/"));
      if (!allowed) stray.push_back(entry.path().string() + ":" + std::to_string(number) + ": " + header);
    }
  }
  return stray;
}

TEST(LayerIncludesTest, EachLayerIncludesOnlyTheLibraryAndTheLayersBelowIt) {
  const std::filesystem::path sources = CUPTOSS_SOURCE_TREE;
  const struct {
    const char* layer;
    std::vector<std::string> sees;
  } layers[] = {{"engine", {"engine"}}, {"game", {"engine", "game"}}};
  for (const auto& [layer, sees] : layers) {
    ASSERT_TRUE(std::filesystem::is_directory(sources / layer)) << sources / layer;
    EXPECT_EQ(strayIncludes(sources / layer, sees), std::vector<std::string>{}) << layer;
  }
}

TEST(LayerIncludesTest, NothingBelowTheServerIncludesIt) {
  const std::filesystem::path sources = CUPTOSS_SOURCE_TREE;
  ASSERT_TRUE(std::filesystem::is_directory(sources / "server"));
  static const std::regex include(R"(^\s*#\s*include\s*"server/)");
  std::vector<std::string> stray;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(sources)) {
    if (!entry.is_regular_file() || *entry.path().lexically_relative(sources).begin() == "server") continue;
    std::ifstream source(entry.path());
    std::string line;
    for (int number = 1; std::getline(source, line); ++number)
      if (std::regex_search(line, include)) stray.push_back(entry.path().string() + ":" + std::to_string(number));
  }
  EXPECT_EQ(stray, std::vector<std::string>{});
}

}  // namespace
