/*
 * Plays a two-player match on a headless runtime. The constructor resets the game's global state,
 * stores the setup, then builds and starts the runtime; play() steps it with scripted input while
 * the trace sink gathers the "match" lines with their frames.
 */
#include "app/TwoPlayerReplay.h"

#include <sstream>
#include <stdexcept>

#include "app/MatchStart.h"
#include "engine/Runtime.h"
#include "engine/Trace.h"
#include "game/model/ModelControl.h"
#include "game/scenes/GameScenes.h"
#include "platform/headless/HeadlessBackend.h"

namespace app {

TwoPlayerMatch::TwoPlayerMatch(const PlayRequest& play, const game::TwoPlayerSetup& setup,
                               const engine::RuntimeConfig& config, engine::InputFeeder feeder) {
  game::ModelControl::ResetToStartValues();
  game::ModelControl::twoPlayers = setup;
  runtime_ = std::make_unique<engine::Runtime>(config);
  std::ostringstream ignored;
  if (!prepareMatch(play, ignored)) throw std::runtime_error("the match's level cannot be played");
  game::registerScenes(runtime_->scenes());
  // Comes before start(), so lines are gathered from the start even when nobody asks for a further
  // sink.
  traceAlso({});
  runtime_->setInputFeeder(std::move(feeder));
  runtime_->start();
}

TwoPlayerMatch::~TwoPlayerMatch() {
  // The sink captures `this`, so it is removed before the runtime and the lines go.
  engine::Trace::setSink({});
  runtime_->shutDown();
}

void TwoPlayerMatch::traceAlso(engine::Trace::Sink sink) {
  // Read before the sink is moved into the lambda, which leaves nothing to test.
  const bool withUi = static_cast<bool>(sink);
  engine::Trace::setSink(
      [this, sink = std::move(sink)](std::string_view kind, std::string_view detail) {
        if (kind == "match") lines_.push_back({runtime_->time().frame, std::string(detail)});
        if (sink) sink(kind, detail);
      },
      withUi);
}

std::uint64_t TwoPlayerMatch::frame() const { return runtime_->time().frame; }

void TwoPlayerMatch::play(headless::InputScript events, std::uint64_t last, const std::function<bool()>& enough) {
  headless::HeadlessBackend backend(std::move(events));
  while (frame() < last && !(enough && enough())) backend.step(*runtime_);
}

}  // namespace app
