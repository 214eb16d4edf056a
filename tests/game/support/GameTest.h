// A fixture for the game's own scenes: the game state back at its start
// values, the real scene list, or a play scene built straight away.
#pragma once

#include <ostream>
#include <string>
#include <vector>

#include "engine/Trace.h"
#include "game/model/ModelControl.h"
#include "game/scenes/GameScenes.h"
#include "game/scenes/PlayScene.h"
#include "game/services/GPGSIds.h"
#include "support/RuntimeTest.h"

namespace game_testing {

struct TraceEvent {
  std::string kind;
  std::string detail;
  double time = 0;  // game seconds
  friend bool operator==(const TraceEvent&, const TraceEvent&) = default;
  friend void PrintTo(const TraceEvent& event, std::ostream* out) {
    *out << event.time << " " << event.kind << " " << event.detail;
  }
};

class GameTest : public testing_support::RuntimeTest {
 protected:
  GameTest() {
    game::ModelControl::ResetToStartValues();
    engine::Trace::setSink(
        [this](std::string_view kind, std::string_view detail) {
          const double now = engine::Runtime::exists() ? engine::Runtime::current().time().time : 0;
          events.push_back({std::string(kind), std::string(detail), now});
        },
        true);
  }
  ~GameTest() override { engine::Trace::setSink({}); }

  // The program's scene list; the run starts in the loading scene.
  engine::Runtime& startScenes(std::optional<engine::RuntimeConfig> settings = {}) {
    return configured(start(game::gameScenes(), std::move(settings)));
  }

  // The play scene of a shipped level, built at once (and again on every
  // switch to scene 0); one frame runs its set-up.
  engine::Runtime& startMatch(game::DifficultyLevel difficulty, int level) {
    game::ModelControl::difficultyLevel = difficulty;
    game::ModelControl::LevelRun = level;
    engine::Runtime& started = start({{"Play", [](engine::World& world) {
                                         EXPECT_TRUE(game::ModelControl::LoadDataLevel());
                                         game::buildPlayScene(world);
                                       }}});
    configured(started);
    stepFrames(1);
    return started;
  }

  // The game-services settings of the content, as the program reads them
  // at start; content of a test's own without them leaves the ids empty.
  static engine::Runtime& configured(engine::Runtime& runtime) {
    game::GPGSIds::Configure(runtime);
    return runtime;
  }

  int countEvents(const std::string& kind, const std::string& detail) const {
    int count = 0;
    for (const TraceEvent& event : events) count += event.kind == kind && event.detail == detail ? 1 : 0;
    return count;
  }

  std::vector<TraceEvent> events;
};

}  // namespace game_testing
