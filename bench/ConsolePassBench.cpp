// The menu's frame with the log console open, drawn offscreen (step and
// draw), with a short log of 50 lines and with a long session's 20,000,
// both measured in one run. Goal: the long log's frame at most 1.2 times
// the short one's, since the text is measured again only when it changes
// and only the lines in view are laid out.
#include <benchmark/benchmark.h>

#include <chrono>
#include <string>

#include "RealMatch.h"
#include "game/services/DebuggerWindow.h"
#include "platform/sdl/OffscreenCanvas.h"

namespace {

constexpr engine::Size kViewport{540, 960};
constexpr int kFrames = 60;

// Milliseconds a frame, over kFrames frames after the first drawn one.
double menuFrameWithConsole(int lines) {
  bench::RealMatch menu(kViewport, 0, bench::RealMatch::Start::Menu);
  sdl::OffscreenCanvas canvas(kViewport);
  while (menu.runtime().scenes().activeSceneName() != "Menu") menu.step();
  for (int i = 0; i < lines; ++i) engine::Log::write("line " + std::to_string(i) + " of a long session at the table");
  game::DebuggerWindow::Instance()->ShowWindow = true;
  menu.step();
  canvas.draw(menu.runtime().world());
  const auto start = std::chrono::steady_clock::now();
  for (int frame = 0; frame < kFrames; ++frame) {
    menu.step();
    canvas.draw(menu.runtime().world());
  }
  return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count() / kFrames;
}

void BM_ConsolePass(benchmark::State& state) {
  double shortLog = 0;
  double longLog = 0;
  for (auto _ : state) {
    shortLog += menuFrameWithConsole(50);
    longLog += menuFrameWithConsole(20000);
  }
  const auto runs = static_cast<double>(state.iterations());
  state.counters["short_ms"] = shortLog / runs;
  state.counters["long_ms"] = longLog / runs;
  state.counters["long_over_short"] = longLog / shortLog;
}
BENCHMARK(BM_ConsolePass)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

BENCHMARK_MAIN();
