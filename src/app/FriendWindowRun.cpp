/*
 * Plays a match by link in a window, as one or more attempts from the state the server holds. An
 * attempt builds the table and the live match on it, catches up, and only then opens the window,
 * whose frame gate drives the live match from there on. When that match asks to be played again,
 * the view is read anew and the next attempt starts with a fresh table.
 */
#include "app/FriendWindowRun.h"

#include <optional>
#include <ostream>
#include <stdexcept>

#include "app/FriendMatchLive.h"
#include "app/FriendMatchOpen.h"
#include "engine/OutputFile.h"
#include "engine/Runtime.h"
#include "platform/headless/TraceWriter.h"
#include "platform/sdl/LoadedSdlModule.h"
#include "platform/sdl/WindowSettings.h"

namespace app {
namespace {

constexpr int kPlaysAgain = 3;  // at most, before the run gives up

enum class LiveEnd { Closed, PlayAgain, Failed };

sdl::WindowSettings settingsFor(const Options& options, const engine::RuntimeConfig& config, bool byModel) {
  sdl::WindowSettings settings;
  settings.paced = !byModel;
  if (options.window) settings.firstSize = *options.window;
  // The server's replay lays the table out at this size, and so must the window.
  settings.drawingCap = config.screenSize;
  settings.exactDrawing = true;
  return settings;
}

LiveEnd playLive(const Options& options, const engine::RuntimeConfig& config, const OpenedFriendMatch& opened,
                 std::ostream& out, std::ostream& err) {
  const engine::InputFeeder model = friendSideModel(options);
  // The two need each other: the table's feeder calls `live`, and `live` is built on the table's
  // match. So `live` is declared first and stays empty while the table is made, with the feeder
  // doing nothing until it is filled. Declared first, it is also destroyed after the table whose
  // feeder refers to it.
  std::optional<FriendMatchLive> live;
  std::optional<FriendMatchTable> table;
  // Closed before the frames: in the browser they run on this stack, which
  // a catch around them would unwind.
  try {
    table.emplace(opened.view, config, [&live](engine::Input& input) {
      if (live) live->feed(input);
    });
  } catch (const std::runtime_error& error) {
    err << "cuptoss: " << error.what() << "\n";
    return LiveEnd::Failed;
  }
  engine::Runtime& runtime = table->match().runtime();
  live.emplace(opened, table->match(), model, out);
  std::optional<headless::TraceWriter> trace;
  if (options.trace) {
    try {
      trace.emplace(*options.trace, runtime);
    } catch (const engine::OutputFileError& error) {
      err << "cuptoss: " << options.trace->string() << ": " << error.what() << "\n";
      return LiveEnd::Failed;
    }
    table->match().traceAlso([&trace](std::string_view kind, std::string_view detail) { trace->write(kind, detail); });
  }
  // The trace is attached before this, so lines that come from catching up are written to it too.
  live->catchUp();
  std::unique_ptr<sdl::Window> backend;
  try {
    backend = sdl::loadedSdlModule().openWindow(runtime, settingsFor(options, config, static_cast<bool>(model)));
  } catch (const std::runtime_error& error) {
    err << "cuptoss: " << error.what() << " (--headless runs without a display)\n";
    return LiveEnd::Failed;
  }
  backend->gateFrames([&](std::uint64_t frame, std::vector<engine::InputEvent>& events) {
    // The step is taken before the checks, since it may be what ends the match or asks for another
    // attempt. It is still returned to the window when the run is told to quit.
    const auto step = live->frame(frame, events);
    // A player model's run ends with the match; one played again starts anew.
    if ((model && live->over()) || live->playAgain()) runtime.application().quit();
    return step;
  });
  backend->run(options.frames);
  // `backend` is declared after the table and so is destroyed before it; the runtime has to shut
  // down while the window still exists.
  runtime.shutDown();
  return live->playAgain() ? LiveEnd::PlayAgain : LiveEnd::Closed;
}

}  // namespace

int runFriendMatchInWindow(const Options& options, const engine::RuntimeConfig& config, std::ostream& out,
                           std::ostream& err) {
  auto opened = openFriendMatch(options, config, out, err);
  if (!opened) return 1;
  // With `kPlaysAgain` at 3 the counter runs from 0 to 3, which makes four attempts, hence the
  // added one in the message below.
  for (int replays = 0; replays <= kPlaysAgain; ++replays) {
    const LiveEnd end = playLive(options, config, *opened, out, err);
    if (end != LiveEnd::PlayAgain) return end == LiveEnd::Closed ? 0 : 1;
    const auto view = readFriendMatch(*opened);
    if (!view) {
      err << "cuptoss: the match cannot be read\n";
      return 1;
    }
    opened->view = *view;
  }
  err << "cuptoss: the match could not be played on from the server's turns " << kPlaysAgain + 1 << " times\n";
  return 1;
}

}  // namespace app
