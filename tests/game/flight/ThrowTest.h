// A play scene with the trace stamped in game time, and the pieces a throw
// test reaches for: the match, the racks, the camera and fresh balls.
#pragma once

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "engine/Camera.h"
#include "engine/Runtime.h"
#include "engine/SceneObject.h"
#include "engine/Trace.h"
#include "game/flight/BallController.h"
#include "game/match/ListPointController.h"
#include "game/match/PagePlayController.h"
#include "game/model/CreateController.h"
#include "game/opponent/EnemyController.h"
#include "game/player/PlayerController.h"
#include "game/support/GameTest.h"

namespace game_testing {

class ThrowTest : public GameTest {
 protected:
  struct TimedEvent {
    std::string kind;
    std::string detail;
    double time;
  };

  ThrowTest() {
    engine::Trace::setSink([this](std::string_view kind, std::string_view detail) {
      events.push_back({std::string(kind), std::string(detail)});
      timed.push_back({std::string(kind), std::string(detail), now()});
    });
  }

  static double now() { return engine::Runtime::exists() ? engine::Runtime::current().time().time : 0; }

  // Game time of the first event of this kind and detail after `from`.
  std::optional<double> timeOf(const std::string& kind, const std::string& detail, double from = -1) const {
    for (const TimedEvent& event : timed)
      if (event.kind == kind && event.detail == detail && event.time > from) return event.time;
    return std::nullopt;
  }
  std::optional<double> timeOfCupSound(double from) const {
    std::optional<double> first = timeOf("sound", "in_cup1", from);
    std::optional<double> second = timeOf("sound", "in_cup2", from);
    if (!first) return second;
    if (!second) return first;
    return std::min(*first, *second);
  }

  // Steps until `done` holds, at most `seconds`; true when it came.
  template <class Done>
  bool stepUntil(Done done, double seconds) {
    for (int frame = 0; frame < static_cast<int>(seconds * 60); ++frame) {
      if (done()) return true;
      stepFrames(1);
    }
    return done();
  }

  game::PagePlayController& match() { return *game::PagePlayController::Instance(); }
  game::ListPointController& racks() { return *game::ListPointController::Instance(); }
  game::PlayerController& player() { return *match().Player; }
  game::EnemyController& enemy() { return *match().Enemy; }
  engine::Camera& camera() { return *engine::Camera::main(); }

  // The opponent's cups and the player's cups of the rack set in use.
  engine::SceneObject& enemyCup(int index) { return *rackSet().child(0)->child(index); }
  engine::SceneObject& playerCup(int index) { return *rackSet().child(1)->child(index); }

  game::BallController& newBall(engine::Vec3 position) {
    return *game::CreateController::Instance()->createBall(position);
  }

  std::vector<TimedEvent> timed;

 private:
  engine::SceneObject& rackSet() {
    const engine::SceneObject& sets = *match().ListCupContent;
    for (int i = 0; i < sets.childCount(); ++i)
      if (sets.child(i)->activeSelf()) return *sets.child(i);
    return *sets.child(0);
  }
};

}  // namespace game_testing
