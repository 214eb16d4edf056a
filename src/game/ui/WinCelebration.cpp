#include "game/ui/WinCelebration.h"

#include <cmath>

#include "engine/Runtime.h"
#include "engine/SceneObject.h"
#include "engine/Trigonometry.h"
#include "engine/UiElement.h"

namespace game {
namespace {

// Each piece falls at its own pace from its own place, spread by the golden
// angle rather than by random draws, which belong to the match.
constexpr float kGoldenDegrees = 137.508f;
constexpr float kScreenHalfWidth = engine::UiCanvas::kReferenceWidth / 2;
constexpr float kFallTop = 1000;
constexpr float kFallHeight = 2000;

struct Flight {
  float x;
  float y;
  float spin;
};

Flight flightOf(std::size_t piece, float time) {
  const float phase = static_cast<float>(piece) * kGoldenDegrees;
  const float unit = std::fmod(phase, 360.0f) / 360.0f;  // 0 to 1, well spread
  const float speed = 160 + 140 * unit;
  const float start = kFallTop - std::fmod(static_cast<float>(piece) * 613.0f, kFallHeight);
  const float fallen = std::fmod(kFallTop - start + speed * time, kFallHeight);
  const float sway = 24 * engine::cosSinOfDegrees(phase + time * 90).sin;
  return {(unit * 2 - 1) * (kScreenHalfWidth - 40) + sway, kFallTop - fallen, phase + time * 200};
}

}  // namespace

// Every level's picture drops, the shown one among them: the overlay places
// pictures by their own positions, not by their group's. Done as the screen
// shows, so its first frame already has everything where it starts from.
void WinCelebration::onCreate() {
  if (Pictures) {
    for (int i = 0; i < Pictures->childCount(); ++i) {
      engine::SceneObject& picture = *Pictures->child(i);
      const engine::Vec3 rest = picture.localPosition();
      picture.setLocalPosition({rest.x, rest.y + kDropHeight, rest.z});
      runtime().tweens().moveLocal(picture, rest, kDropSeconds);
    }
  }
  placeMoving();
}

void WinCelebration::onUpdate() {
  time_ += runtime().time().deltaTime;
  placeMoving();
}

void WinCelebration::placeMoving() {
  if (Rays) Rays->setLocalRotation(std::fmod(time_ * kRaysDegreesPerSecond, 360.0f));
  for (std::size_t piece = 0; piece < Confetti.size(); ++piece) {
    if (!Confetti[piece]) continue;
    const Flight flight = flightOf(piece, time_);
    Confetti[piece]->setLocalPosition({flight.x, flight.y, 0});
    Confetti[piece]->setLocalRotation(flight.spin);
  }
}

}  // namespace game
