#include "app/TwoPlayerReplay.h"

#include <sstream>

#include "app/MatchStart.h"
#include "engine/Runtime.h"
#include "engine/Trace.h"
#include "game/model/ModelControl.h"
#include "game/scenes/GameScenes.h"
#include "platform/headless/HeadlessBackend.h"

namespace app {

std::vector<MatchLine> playTwoPlayerFrames(const PlayRequest& play, const game::TwoPlayerSetup& setup,
                                           headless::InputScript events, const engine::RuntimeConfig& config,
                                           std::uint64_t frames) {
  game::ModelControl::ResetToStartValues();
  game::ModelControl::twoPlayers = setup;
  engine::Runtime runtime(config);
  std::ostringstream ignored;
  if (!prepareMatch(play, ignored)) return {};
  game::registerScenes(runtime.scenes());
  headless::HeadlessBackend backend(std::move(events));
  std::vector<MatchLine> lines;
  engine::Trace::setSink([&lines, &runtime](std::string_view kind, std::string_view detail) {
    if (kind == "match") lines.push_back({runtime.time().frame, std::string(detail)});
  });
  runtime.start();
  while (runtime.time().frame < frames) backend.step(runtime);
  engine::Trace::setSink({});
  runtime.shutDown();
  return lines;
}

}  // namespace app
