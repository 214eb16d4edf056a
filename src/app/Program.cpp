#include "app/Program.h"

#include <array>
#include <functional>
#include <iostream>
#include <memory>
#include <optional>
#include <string_view>
#include <utility>

#include "app/CommandLine.h"
#include "app/ContentFolder.h"
#include "app/FriendMatchRun.h"
#include "app/FriendWindowRun.h"
#include "app/MatchStart.h"
#include "app/OnlineSession.h"
#include "app/ReplayedRun.h"
#include "app/ScratchFolder.h"
#include "app/ServerSetting.h"
#include "app/Simulation.h"
#include "app/StoredControlMode.h"
#include "engine/Log.h"
#include "engine/OutputFile.h"
#include "engine/PrintableText.h"
#include "engine/Runtime.h"
#include "engine/SceneObject.h"
#include "game/match/TwoPlayerTurns.h"
#include "game/model/ModelControl.h"
#include "game/player/AutoPlayer.h"
#include "game/player/HumanPlayer.h"
#include "game/scenes/GameScenes.h"
#include "game/services/GPGSIds.h"
#include "game/services/InGameServiceScreens.h"
#include "platform/headless/HeadlessBackend.h"
#include "platform/headless/Replay.h"
#include "platform/headless/SnapshotRecorder.h"
#include "platform/headless/TraceWriter.h"
#include "platform/sdl/DesktopShareSheet.h"
#include "platform/sdl/LoadedSdlModule.h"
#include "platform/sdl/ModuleCanvas.h"
#include "platform/sdl/WindowSettings.h"

namespace app {
namespace {

// How long a watched replay's last screen stays up when it names no frame count.
constexpr std::uint64_t kWatchedEndFrames = 180;

// What the program plays after a run: a match the player started online,
// ranked, today's challenge, a board entry's replay, or a match by link on
// `server`; or, after a watched replay that played to its end in a window,
// the menu again.
struct NextRun {
  std::optional<PlayRequest> ranked;
  bool daily = false;
  std::optional<std::filesystem::path> watched;
  std::optional<std::string> friendMatch;
  std::string server;
  bool menu = false;

  explicit operator bool() const { return ranked || daily || watched || friendMatch || menu; }
};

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

// Two players: each side's model, if it has one, plays while its side is up.
engine::InputFeeder twoPlayerModels(const Options& options) {
  if (!options.autoplay && !options.autoplayOther) return {};
  std::array<std::shared_ptr<game::AutoPlayer>, game::TwoPlayerTurns::kSides> models;
  if (options.autoplay) models[0] = std::make_shared<game::AutoPlayer>(*options.autoplay, options.seed);
  if (options.autoplayOther) models[1] = std::make_shared<game::AutoPlayer>(*options.autoplayOther, options.seed + 1);
  return [models](engine::Input& input) {
    const game::TwoPlayerTurns* turns = game::TwoPlayerTurns::Running();
    if (turns == nullptr) return;
    if (const auto& model = models[static_cast<std::size_t>(turns->Thrower())]) model->feed(input);
  };
}

engine::InputFeeder playerModel(const Options& options) {
  if (options.players == 2) return twoPlayerModels(options);
  if (options.humanPlayer) {
    auto model = std::make_shared<game::HumanPlayer>(*game::humanProfile(*options.humanPlayer), options.seed);
    return [model](engine::Input& input) { model->feed(input); };
  }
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

sdl::WindowSettings windowSettings(const Options& options) {
  sdl::WindowSettings settings;
  if (options.window) settings.firstSize = *options.window;
  if (options.drawCap) settings.drawingCap = *options.drawCap;
  if (options.drawEveryFrame) settings.redraw = engine::Runtime::Redraw::EveryFrame;
  if (options.watch) {
    settings.drawingCap = options.size;
    settings.exactDrawing = true;
  }
  return settings;
}

// Opens an output the command line names; false, with the usage error
// written, when it cannot be.
bool openOutput(const std::filesystem::path& file, std::ostream& err, const std::function<void()>& open) {
  try {
    open();
    return true;
  } catch (const engine::OutputFileError& error) {
    err << "cuptoss: " << file.string() << ": " << error.what() << "\n";
    return false;
  }
}

// The replay of a run, when one is asked for; it names the viewport the run
// starts in, which a window chooses itself.
bool openRecorder(std::optional<headless::ReplayRecorder>& recorder, const Options& options, engine::Size viewport,
                  engine::Application& application, std::ostream& err) {
  if (!options.record) return true;
  Options started = options;
  started.size = viewport;
  return openOutput(*options.record, err,
                    [&] { recorder.emplace(*options.record, CUPTOSS_VERSION, replayedFlags(started), application); });
}

// The backend's devices must outlive the runtime's last callbacks, so each
// run shuts the runtime down before its backend goes. In the browser the
// backend's run never returns, and this frame stays as it is.
int runInWindow(engine::Runtime& runtime, const Options& options, const headless::InputScript& script,
                std::optional<headless::ReplayRecorder>& recorder, std::ostream& err) {
  std::unique_ptr<sdl::Window> backend;
  try {
    backend = sdl::loadedSdlModule().openWindow(runtime, windowSettings(options));
  } catch (const std::runtime_error& error) {
    err << "cuptoss: " << error.what() << " (--headless runs without a display)\n";
    return 1;
  }
  if (!openRecorder(recorder, options, runtime.application().screenSize(), runtime.application(), err)) return 2;
  if (recorder) backend->setRecorder(&*recorder);
  if (options.watch)
    backend->playBack([&script](std::uint64_t frame, std::vector<engine::InputEvent>& events) {
      const auto recorded = script.eventsAt(frame);
      events.assign(recorded.begin(), recorded.end());
      return script.stepAt(frame);
    });
  startRun(runtime, options);
  backend->run(options.frames);
  runtime.shutDown();
  return 0;
}

int runHeadless(engine::Runtime& runtime, const Options& options, headless::InputScript script,
                headless::ReplayRecorder* recorder, std::ostream& err) {
  // Drawn only when something asks: a snapshot, or the game's screenshot.
  sdl::ModuleCanvas canvas(runtime.application().screenSize());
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
  if (!written) err << "error: the snapshot " << options.snapshot->string() << " was not written\n";
  return written ? 0 : 1;
}

// An output that stopped short fails the run, whatever else the run did.
bool reportCut(std::ostream& err, std::string_view output, const std::filesystem::path& file,
               const std::string& failure) {
  if (failure.empty()) return false;
  err << "error: the " << output << " " << file.string() << " was not written whole: " << failure << "\n";
  return true;
}

// One run, from its runtime's start to its end. Online, a match the player
// starts from the menu, or a board entry the player watches, ends the run,
// named in `next`.
int playRun(Options options, headless::InputScript script, NextRun& next, std::ostream& err) {
  // Someone else's match leaves the player's progress and boards alone.
  std::optional<ScratchFolder> watchData;
  if (options.watch) {
    try {
      options.dataDir = watchData.emplace().path();
    } catch (const std::runtime_error& error) {
      err << "cuptoss: " << error.what() << "\n";
      return 1;
    }
    if (!options.frames) options.frames = script.lastFrame() + kWatchedEndFrames;
  }
  // Declared first, so it outlives the runtime that draws with it.
  game::InGameServiceScreens serviceScreens;
  engine::Runtime runtime(makeConfig(options));
  runtime.setServiceScreens(&serviceScreens);
  if (options.network) runtime.application().setReachability(*options.network);
  std::optional<headless::TraceWriter> trace;
  std::optional<engine::LogSubscription> console;
  std::optional<headless::ReplayRecorder> recorder;
  // After the log's listeners, so that its last lines reach them.
  std::optional<OnlineSession> online;
  if (const auto server = serverOfRun(options, runtime.application().dataFolder())) {
    online.emplace(runtime, *server);
    if (options.play || options.daily)
      online->rankMatch(options);
    else if (options.playerName)
      online->signIn(options);
  }
  if (options.trace && !openOutput(*options.trace, err, [&] { trace.emplace(*options.trace, runtime); })) return 2;
  // A window's waits for the window's viewport.
  if (options.headless && !openRecorder(recorder, options, options.size, runtime.application(), err)) return 2;
  if (!trace)
    console.emplace([&err](engine::LogLevel level, std::string_view line) { writeLogLine(err, level, line); },
                    options.verbose ? engine::LogLevel::Debug : engine::LogLevel::Info);

  game::ModelControl::ResetToStartValues();
  if (options.players == 2) game::ModelControl::twoPlayers = twoPlayerSetup(options);
  if (options.play && !prepareMatch(*options.play, err)) return 1;
  if (!game::GPGSIds::Configure(runtime, options.leaderboardId)) {
    err << "cuptoss: the game-services settings Services/GameServices cannot be used\n";
    return 1;
  }
  game::registerScenes(runtime.scenes());
  const int status = options.headless
                         ? runHeadless(runtime, options, std::move(script), recorder ? &*recorder : nullptr, err)
                         : runInWindow(runtime, options, script, recorder, err);
  const bool traceCut = trace && reportCut(err, "trace", *options.trace, trace->failure());
  const bool recordingCut = recorder && reportCut(err, "recording", *options.record, recorder->failure());
  if (online) {
    next.ranked = online->rankedRequest();
    next.daily = online->dailyRequested();
    next.watched = online->watchedReplay();
    next.friendMatch = online->friendMatch();
    if (next.friendMatch) next.server = online->serverUrl();
  }
  next.menu = options.watch && !options.headless && !runtime.application().quitRequested();
  return status == 0 && (traceCut || recordingCut) ? 1 : status;
}

// A match by link, with the game's log lines on standard error.
int playFriendMatch(const Options& options, std::ostream& out, std::ostream& err) {
  const engine::LogSubscription console([&err](engine::LogLevel level,
                                               std::string_view line) { writeLogLine(err, level, line); },
                                        options.verbose ? engine::LogLevel::Debug : engine::LogLevel::Info);
  return options.headless ? runFriendMatch(options, makeConfig(options), out, err)
                          : runFriendMatchInWindow(options, makeConfig(options), out, err);
}

// The options, or none once the error and the usage are written. Its own
// function, never inlined: the browser build catches exceptions here alone,
// as a catch in runProgram would unwind the stack its frame loop keeps.
[[gnu::noinline]] std::optional<Options> readCommandLine(const std::vector<std::string>& arguments, std::ostream& err) {
  try {
    return parseCommandLine(arguments);
  } catch (const UsageError& error) {
    // A flag's value is echoed, and may hold what a terminal would act on.
    err << "cuptoss: " << engine::printableText(error.what()) << "\n" << usageText();
    return std::nullopt;
  }
}

}  // namespace

int runProgram(const std::vector<std::string>& arguments, std::ostream& out, std::ostream& err) {
  std::optional<Options> read = readCommandLine(arguments, err);
  if (!read) return 2;
  Options options = std::move(*read);
  if (options.help) {
    out << usageText();
    return 0;
  }
  if (options.version) {
    out << "cuptoss " << CUPTOSS_VERSION << "\n";
    return 0;
  }
  if (options.sim) return runSimulation(options, makeConfig(options), out, err);
  if (options.challenge || options.join || options.friendMatch) return playFriendMatch(options, out, err);
  // The runs after the first are the command line's, without its match.
  Options following = options;
  following.play.reset();
  following.watch.reset();
  headless::InputScript script;
  try {
    if (const auto& recorded = options.replay ? options.replay : options.watch) {
      ReplayedRun replayed = loadReplayedRun(arguments, *recorded);
      options = std::move(replayed.options);
      script = std::move(replayed.events);
    } else if (options.inputScript) {
      script = headless::InputScript::load(*options.inputScript);
    }
  } catch (const std::runtime_error& error) {
    err << "cuptoss: " << error.what() << "\n";
    return 2;
  }

  NextRun next;
  int status = playRun(options, std::move(script), next, err);
  // A replay watched from the command line ends the program; one watched
  // from a board goes back to the menu.
  next.menu = false;
  // Online, a match the player starts from the menu is played ranked, in a
  // run of its own, as --play plays it; a board entry is watched so too.
  while (status == 0 && next) {
    Options run = following;
    headless::InputScript recorded;
    const NextRun asked = std::exchange(next, {});
    if (asked.friendMatch) {
      run.friendMatch = asked.friendMatch;
      run.server = asked.server;
      status = playFriendMatch(run, out, err);
      continue;
    }
    if (asked.ranked) run.play = asked.ranked;
    run.daily = asked.daily;
    if (asked.watched) {
      try {
        ReplayedRun watched = watchedRun(*asked.watched, following);
        run = std::move(watched.options);
        recorded = std::move(watched.events);
      } catch (const std::runtime_error& error) {
        err << "cuptoss: " << error.what() << "\n";
        return 2;
      }
    }
    status = playRun(run, std::move(recorded), next, err);
  }
  return status;
}

}  // namespace app
