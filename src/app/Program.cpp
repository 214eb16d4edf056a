#include "app/Program.h"

#include <iostream>
#include <memory>
#include <optional>

#include "app/CommandLine.h"
#include "app/ContentFolder.h"
#include "app/MatchStart.h"
#include "app/Simulation.h"
#include "app/ReplayedRun.h"
#include "app/StoredControlMode.h"
#include "engine/Log.h"
#include "engine/Runtime.h"
#include "engine/SceneObject.h"
#include "game/model/ModelControl.h"
#include "game/player/AutoPlayer.h"
#include "game/scenes/GameScenes.h"
#include "game/services/GPGSIds.h"
#include "game/services/InGameServiceScreens.h"
#include "platform/headless/HeadlessBackend.h"
#include "platform/headless/Replay.h"
#include "platform/headless/SnapshotRecorder.h"
#include "platform/headless/TraceWriter.h"
#include "platform/sdl/DesktopShareSheet.h"
#include "platform/sdl/OffscreenCanvas.h"
#include "platform/sdl/WindowBackend.h"

#ifndef __EMSCRIPTEN__
#include "app/OnlineSession.h"
#endif

namespace app {
namespace {

// Warnings and errors say so, so that they stand out among the other lines.
void writeLogLine(std::ostream& err, engine::LogLevel level, std::string_view line) {
  if (level >= engine::LogLevel::Warning) err << engine::LogLevelName(level) << ": ";
  err << line << "\n";
}

engine::RuntimeConfig makeConfig(const Options& options) {
  engine::RuntimeConfig config;
  if (options.dataDir) config.folders.data = *options.dataDir;
  if (options.cacheDir) config.folders.cache = *options.cacheDir;
  config.resourceRoot = contentFolder(options.assetsDir) / "Resources";
  config.seed = options.seed;
  config.screenSize = options.size;
  return config;
}

engine::InputFeeder playerModel(const Options& options) {
  if (!options.autoplay) return {};
  auto model = std::make_shared<game::AutoPlayer>(*options.autoplay, options.seed);
  return [model](engine::Input& input) { model->feed(input); };
}

// Builds scene 0, then what the command line adds to the run.
void startRun(engine::Runtime& runtime, const Options& options) {
  runtime.setInputFeeder(playerModel(options));
  runtime.start();
  if (options.controlMode)
    runtime.world().createObject("StoredControlMode").addComponent<StoredControlMode>(*options.controlMode);
}

// The replay of a run, when one is asked for; it names the viewport the run
// starts in, which a window chooses itself. Throws std::runtime_error.
std::optional<headless::ReplayRecorder> openRecorder(const Options& options, engine::Size viewport) {
  if (!options.record) return std::nullopt;
  Options started = options;
  started.size = viewport;
  return std::optional<headless::ReplayRecorder>(std::in_place, *options.record, CUPTOSS_VERSION,
                                                 replayedFlags(started));
}

// The backend's devices must outlive the runtime's last callbacks, so each
// run shuts the runtime down before its backend goes. In the browser the
// backend's run never returns, and this frame stays as it is.
int runInWindow(engine::Runtime& runtime, const Options& options, std::ostream& err) {
  std::optional<sdl::WindowBackend> backend;
  std::optional<headless::ReplayRecorder> recorder;
  try {
    backend.emplace(runtime);
  } catch (const std::runtime_error& error) {
    err << "cuptoss: " << error.what() << " (--headless runs without a display)\n";
    return 1;
  }
  try {
    recorder = openRecorder(options, runtime.application().screenSize());
  } catch (const std::runtime_error& error) {
    err << "cuptoss: " << error.what() << "\n";
    return 2;
  }
  if (recorder) backend->setRecorder(&*recorder);
  startRun(runtime, options);
  backend->run(options.frames);
  runtime.shutDown();
  return 0;
}

int runHeadless(engine::Runtime& runtime, const Options& options, headless::InputScript script,
                headless::ReplayRecorder* recorder, std::ostream& err) {
  // Drawn only when something asks: a snapshot, or the game's screenshot.
  sdl::OffscreenCanvas canvas(runtime.application().screenSize());
  runtime.setScreenCapture(&canvas);
  // Nothing is opened on a machine that may have no one at it: the notice alone.
  sdl::DesktopShareSheet shareSheet(runtime, std::nullopt);
  runtime.setShareSheet(&shareSheet);
  std::optional<headless::SnapshotRecorder> snapshot;
  if (options.snapshot) snapshot.emplace(runtime, canvas, options.frames);
  startRun(runtime, options);
  headless::HeadlessBackend backend(std::move(script));
  // A monkey that quits the game ends its run early, so it leaves the
  // settings' quit button be.
  if (options.monkey) backend.setMonkey(headless::Monkey(*options.monkey, {"btnQuit"}));
  backend.setRecorder(recorder);
  backend.run(runtime, options.frames);
  const bool written = !snapshot || snapshot->write(*options.snapshot);
  runtime.shutDown();
  snapshot.reset();
  runtime.setScreenCapture(nullptr);
  runtime.setShareSheet(nullptr);
  if (!written) err << "cuptoss: the snapshot " << options.snapshot->string() << " was not written\n";
  return written ? 0 : 1;
}

}  // namespace

int runProgram(const std::vector<std::string>& arguments, std::ostream& out, std::ostream& err) {
  Options options;
  try {
    options = parseCommandLine(arguments);
  } catch (const UsageError& error) {
    err << "cuptoss: " << error.what() << "\n" << usageText();
    return 2;
  }
  if (options.help) {
    out << usageText();
    return 0;
  }
  if (options.version) {
    out << "cuptoss " << CUPTOSS_VERSION << "\n";
    return 0;
  }
  if (options.sim) return runSimulation(options, makeConfig(options), out, err);
  headless::InputScript script;
  try {
    if (options.replay) {
      ReplayedRun replayed = loadReplayedRun(arguments, *options.replay);
      options = std::move(replayed.options);
      script = std::move(replayed.events);
    } else if (options.inputScript) {
      script = headless::InputScript::load(*options.inputScript);
    }
  } catch (const std::runtime_error& error) {
    err << "cuptoss: " << error.what() << "\n";
    return 2;
  }

  // Declared first, so it outlives the runtime that draws with it.
  game::InGameServiceScreens serviceScreens;
  engine::Runtime runtime(makeConfig(options));
  runtime.setServiceScreens(&serviceScreens);
  if (options.network) runtime.application().setReachability(*options.network);
  std::optional<headless::TraceWriter> trace;
  std::optional<engine::LogSubscription> console;
  std::optional<headless::ReplayRecorder> recorder;
#ifndef __EMSCRIPTEN__
  // After the log's listeners, so that its last lines reach them. The
  // browser build has no client of its own yet.
  std::optional<OnlineSession> online;
  if (options.server) {
    online.emplace(runtime, *options.server);
    if (options.play)
      online->rankMatch(options);
    else if (options.playerName)
      online->signIn(options);
  }
#endif
  try {
    if (options.trace) trace.emplace(*options.trace, runtime.time());
    // A window's waits for the window's viewport.
    if (options.headless) recorder = openRecorder(options, options.size);
  } catch (const std::runtime_error& error) {
    err << "cuptoss: " << error.what() << "\n";
    return 2;
  }
  if (!trace)
    console.emplace([&err](engine::LogLevel level, std::string_view line) { writeLogLine(err, level, line); },
                    options.verbose ? engine::LogLevel::Debug : engine::LogLevel::Info);

  game::ModelControl::ResetToStartValues();
  if (options.play && !prepareMatch(*options.play, err)) return 1;
  if (!game::GPGSIds::Configure(runtime, options.leaderboardId)) {
    err << "cuptoss: the game-services settings Services/GameServices cannot be used\n";
    return 1;
  }
  game::registerScenes(runtime.scenes());
  if (!options.headless) return runInWindow(runtime, options, err);
  return runHeadless(runtime, options, std::move(script), recorder ? &*recorder : nullptr, err);
}

}  // namespace app
