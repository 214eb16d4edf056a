/*
 * Plays one match in this process by stepping a headless runtime until the trace reports the
 * wanted event or a frame limit is reached. The public functions all go through playMatch,
 * differing in who feeds the input and in whether they stop at the match's start or its end.
 * MatchWatch turns trace events into the ending and the length, while the score comes from the
 * game's global model. Since that model and the trace sink are shared by the whole process, calls
 * must follow one another and not overlap.
 */
#include "app/SimMatch.h"

#include <algorithm>
#include <filesystem>
#include <memory>
#include <sstream>
#include <string_view>

#include "app/MatchStart.h"
#include "app/StoredControlMode.h"
#include "engine/AudioClip.h"
#include "engine/LoadedContent.h"
#include "engine/Resources.h"
#include "engine/Runtime.h"
#include "engine/SceneObject.h"
#include "engine/Trace.h"
#include "game/model/ModelControl.h"
#include "game/player/AutoPlayer.h"
#include "game/player/HumanPlayer.h"
#include "game/scenes/GameScenes.h"
#include "platform/headless/HeadlessBackend.h"

namespace app {
namespace {

// Past the match clock and the loading scene before it: a match that has not
// ended by then never will.
constexpr std::uint64_t kFrameLimit = 60 * 560;

// Follows the match through its trace events.
class MatchWatch {
 public:
  // The sink captures `this`, so the watch must stay where it is and clear the sink before it
  // goes, which the destructor does.
  explicit MatchWatch(const engine::GameTime& time) : time_(time) {
    engine::Trace::setSink([this](std::string_view kind, std::string_view detail) { note(kind, detail); });
  }
  ~MatchWatch() { engine::Trace::setSink({}); }
  MatchWatch(const MatchWatch&) = delete;
  MatchWatch& operator=(const MatchWatch&) = delete;

  bool started() const { return started_; }
  bool ended() const { return ended_; }
  SimMatchResult result() const { return result_; }

 private:
  void note(std::string_view kind, std::string_view detail) {
    if (kind != "match") return;
    if (detail.starts_with("start ")) {
      started_ = true;
      startedAt_ = time_.time;
    }
    if (detail == "knockout Player") drunk_ = true;
    // Only the first end counts; later ones leave the result as it is.
    if (!detail.starts_with("end ") || ended_) return;
    ended_ = true;
    // A start at 12.5 and an end at 100 give 87.5 seconds.
    result_.seconds = time_.time - startedAt_;
    // Lost without the player's knockout: the clock ran out.
    result_.ending = detail == "end Victory" ? SimEnding::Won : drunk_ ? SimEnding::Drunk : SimEnding::TimedOut;
  }

  const engine::GameTime& time_;
  double startedAt_ = 0;
  bool started_ = false;
  bool drunk_ = false;
  bool ended_ = false;
  SimMatchResult result_;
};

enum class PlayUntil : std::uint8_t { MatchStart, MatchEnd };

SimMatchResult playMatch(const PlayRequest& play, std::optional<int> controlMode, headless::InputScript events,
                         engine::InputFeeder feeder, const engine::RuntimeConfig& config, std::uint64_t frameLimit,
                         PlayUntil until) {
  // Taken before anything is set up and compared after shutDown, so that reads in either stage
  // count as the match's.
  const std::size_t readsBefore = engine::LoadedContent::reads();
  game::ModelControl::ResetToStartValues();
  engine::Runtime runtime(config);
  std::ostringstream ignored;
  if (!prepareMatch(play, ignored)) return {SimEnding::CannotStart};
  game::registerScenes(runtime.scenes());
  headless::HeadlessBackend backend(std::move(events));
  runtime.setInputFeeder(std::move(feeder));
  // Installed before start(), so that events sent while the runtime starts are seen too. Declared
  // after the runtime, so it is destroyed first and does not outlive the runtime whose time it was
  // given.
  MatchWatch watch(runtime.time());
  runtime.start();
  if (controlMode) runtime.world().createObject("StoredControlMode").addComponent<StoredControlMode>(*controlMode);
  const auto done = [&] { return until == PlayUntil::MatchStart ? watch.started() : watch.ended(); };
  while (!done() && runtime.time().frame < frameLimit) backend.step(runtime);
  // Copied before shutDown, so events sent during it cannot change the result. Without an end
  // event the ending stays Unfinished and the seconds 0.
  SimMatchResult result = watch.result();
  result.score = game::ModelControl::score;
  runtime.shutDown();
  result.filesRead = engine::LoadedContent::reads() - readsBefore;
  return result;
}

}  // namespace

SimMatchResult playSimMatch(const SimMatchSetup& setup, engine::RuntimeConfig config) {
  config.seed = setup.seed;
  engine::InputFeeder feeder;
  if (setup.human.empty()) {
    // The lambda shares ownership of the player, which therefore lives as long as the feeder.
    auto player = std::make_shared<game::AutoPlayer>(setup.skill, setup.seed);
    feeder = [player](engine::Input& input) { player->feed(input); };
  } else {
    auto player = std::make_shared<game::HumanPlayer>(*game::humanProfile(setup.human), setup.seed);
    feeder = [player](engine::Input& input) { player->feed(input); };
  }
  return playMatchToEnd(setup.play, setup.controlMode, {}, std::move(feeder), config);
}

void readMatchContent(const SimMatchSetup& setup, const engine::RuntimeConfig& config) {
  playMatch(setup.play, setup.controlMode, {}, {}, config, kFrameLimit, PlayUntil::MatchStart);
  engine::Resources resources(config.resourceRoot);
  const auto extensions = engine::AudioClip::resourceExtensions();
  std::error_code error;
  // With the error code, a Sounds folder that cannot be opened gives an empty loop instead of an
  // exception.
  for (const auto& entry : std::filesystem::directory_iterator(config.resourceRoot / "Sounds", error)) {
    const auto& file = entry.path();
    if (std::find(extensions.begin(), extensions.end(), file.extension().string()) != extensions.end())
      resources.load<engine::AudioClip>("Sounds/" + file.stem().string());
  }
}

SimMatchResult playMatchToEnd(const PlayRequest& play, std::optional<int> controlMode, headless::InputScript events,
                              engine::InputFeeder feeder, const engine::RuntimeConfig& config,
                              std::optional<std::uint64_t> frames) {
  // Asking for 100 frames gives a limit of 100, asking for 50000 gives 33600, and asking for none
  // gives 33600 as well.
  return playMatch(play, controlMode, std::move(events), std::move(feeder), config,
                   std::min(frames.value_or(kFrameLimit), kFrameLimit), PlayUntil::MatchEnd);
}

}  // namespace app
