#include "app/FriendWindowRun.h"

#include <optional>
#include <ostream>
#include <stdexcept>

#include "app/FriendMatchLive.h"
#include "app/FriendMatchOpen.h"
#include "engine/OutputFile.h"
#include "engine/Runtime.h"
#include "platform/headless/TraceWriter.h"
#include "platform/sdl/WindowBackend.h"

namespace app {
namespace {

constexpr int kReplaysAfterRefusal = 3;

enum class LiveEnd { Closed, Refused, Failed };

sdl::WindowSettings settingsFor(const Options& options, const engine::RuntimeConfig& config) {
  sdl::WindowSettings settings;
  if (options.window) settings.firstSize = *options.window;
  // The server's replay lays the table out at this size, and so must the window.
  settings.drawingCap = config.screenSize;
  settings.exactDrawing = true;
  return settings;
}

LiveEnd playLive(const Options& options, const engine::RuntimeConfig& config, const OpenedFriendMatch& opened,
                 std::ostream& out, std::ostream& err) {
  const engine::InputFeeder model = friendSideModel(options);
  std::optional<FriendMatchLive> live;
  FriendMatchTable table(opened.view, config, [&live](engine::Input& input) {
    if (live) live->feed(input);
  });
  engine::Runtime& runtime = table.match().runtime();
  live.emplace(opened, table.match(), model, out);
  std::optional<headless::TraceWriter> trace;
  if (options.trace) {
    try {
      trace.emplace(*options.trace, runtime);
    } catch (const engine::OutputFileError& error) {
      err << "cuptoss: " << options.trace->string() << ": " << error.what() << "\n";
      return LiveEnd::Failed;
    }
    table.match().traceAlso([&trace](std::string_view kind, std::string_view detail) { trace->write(kind, detail); });
  }
  live->catchUp();
  std::optional<sdl::WindowBackend> backend;
  try {
    backend.emplace(runtime, settingsFor(options, config));
  } catch (const std::runtime_error& error) {
    err << "cuptoss: " << error.what() << " (--headless runs without a display)\n";
    return LiveEnd::Failed;
  }
  backend->gateFrames([&](std::uint64_t frame, std::vector<engine::InputEvent>& events) {
    const auto step = live->frame(frame, events);
    // A player model's run ends with the match; a refused turn is played again.
    if ((model && live->over()) || live->refused()) runtime.application().quit();
    return step;
  });
  backend->run(options.frames);
  runtime.shutDown();
  return live->refused() ? LiveEnd::Refused : LiveEnd::Closed;
}

}  // namespace

int runFriendMatchInWindow(const Options& options, const engine::RuntimeConfig& config, std::ostream& out,
                           std::ostream& err) {
  try {
    auto opened = openFriendMatch(options, config, out, err);
    for (int refusals = 0; opened && refusals <= kReplaysAfterRefusal; ++refusals) {
      const LiveEnd end = playLive(options, config, *opened, out, err);
      if (end != LiveEnd::Refused) return end == LiveEnd::Closed ? 0 : 1;
      opened = openFriendMatch(options, config, out, err);
    }
    if (opened) err << "cuptoss: the server refused this side's turns " << kReplaysAfterRefusal + 1 << " times\n";
    return 1;
  } catch (const std::runtime_error& error) {
    err << "cuptoss: " << error.what() << "\n";
    return 1;
  }
}

}  // namespace app
