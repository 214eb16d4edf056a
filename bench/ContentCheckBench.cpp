// How the time to read content grows with its size: a skeleton of n bones
// in a chain (each bone found by its parent's name), and the check of an SVG
// of n rectangles ahead of the rasteriser. Both should fit O(N); compare the
// fitted line's ratios within one run, never the times of two runs.
#include <benchmark/benchmark.h>

#include <string>

#include "engine/SkeletonData.h"
#include "engine/SvgCheck.h"

namespace {

std::string skeleton(std::size_t bones) {
  std::string text = R"({"bones": [{"name": "b0"})";
  for (std::size_t i = 1; i < bones; ++i)
    text += R"(, {"name": "b)" + std::to_string(i) + R"(", "parent": "b)" + std::to_string(i - 1) + "\"}";
  return text + "]}";
}

std::string picture(std::size_t rectangles) {
  std::string text = R"(<svg width="100" height="100">)";
  for (std::size_t i = 0; i < rectangles; ++i) text += R"(<rect x="1" y="2" width="3" height="4" fill="#123456"/>)";
  return text + "</svg>";
}

void BM_SkeletonLoad(benchmark::State& state) {
  const std::string text = skeleton(static_cast<std::size_t>(state.range(0)));
  for (auto _ : state) benchmark::DoNotOptimize(engine::SkeletonData::fromJson(text));
  state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_SkeletonLoad)
    ->RangeMultiplier(2)
    ->Range(32, static_cast<std::int64_t>(engine::SkeletonData::kLargestBoneCount))
    ->Complexity(benchmark::oN);

void BM_SvgCheck(benchmark::State& state) {
  const std::string text = picture(static_cast<std::size_t>(state.range(0)));
  for (auto _ : state) benchmark::DoNotOptimize(engine::checkedSvgSize(text));
  state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_SvgCheck)
    ->RangeMultiplier(4)
    ->Range(64, static_cast<std::int64_t>(engine::kLargestSvgElements) - 1)
    ->Complexity(benchmark::oN);

}  // namespace

BENCHMARK_MAIN();
