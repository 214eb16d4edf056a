// What the depth and size bounds cost a JSON reader: the same document
// parsed with the library's own parser and with parseBoundedJson, side by
// side in one run; the ratio of the two is the figure to read. The document
// is a board file of the largest size a store reads, and a skeleton we ship.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/BoundedJson.h"

namespace {

// Boards of ten rows each, up to about `bytes`.
std::string boardsOf(std::size_t bytes) {
  nlohmann::json boards = nlohmann::json::object();
  for (int board = 0; boards.dump().size() < bytes; ++board)
    for (int row = 0; row < 10; ++row)
      boards["board_" + std::to_string(board)].push_back(
          {{"player", "player " + std::to_string(row)}, {"score", row * 1000}, {"date", "2026-12-25"}});
  return boards.dump();
}

std::string shippedSkeleton() {
  std::ifstream file(std::filesystem::path(CUPTOSS_SOURCE_ASSETS) /
                     "Resources/MainEnemy/Level1/SkeletonData_Level1.json");
  std::ostringstream text;
  text << file.rdbuf();
  return text.str();
}

const std::string& document(std::int64_t which) {
  static const std::string boards = boardsOf(std::size_t{1} << 19);
  static const std::string skeleton = shippedSkeleton();
  return which == 0 ? boards : skeleton;
}

void BM_LibraryParse(benchmark::State& state) {
  const std::string& text = document(state.range(0));
  for (auto _ : state) benchmark::DoNotOptimize(nlohmann::json::parse(text));
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
  state.SetLabel(state.range(0) == 0 ? "boards" : "skeleton");
}

void BM_BoundedParse(benchmark::State& state) {
  const std::string& text = document(state.range(0));
  std::string why;
  for (auto _ : state) benchmark::DoNotOptimize(engine::parseBoundedJson(text, {std::size_t{1} << 20}, why));
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
  state.SetLabel(state.range(0) == 0 ? "boards" : "skeleton");
}

}  // namespace

BENCHMARK(BM_LibraryParse)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_BoundedParse)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);
BENCHMARK_MAIN();
