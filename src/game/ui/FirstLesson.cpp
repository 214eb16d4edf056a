#include "game/ui/FirstLesson.h"

#include <algorithm>
#include <cmath>

#include "engine/Runtime.h"
#include "engine/SceneObject.h"

namespace game {
namespace {

constexpr float kLoop = 1.6f;           // seconds of one showing of the move
constexpr float kPressedScale = 0.85f;  // a finger on the glass looks smaller

const char* seenKey(ControlArrow control) { return control == ControlArrow::Nomarl ? "LessonSwipe" : "LessonBars"; }

engine::Preferences& preferences() { return engine::Runtime::current().preferences(); }

engine::Vec2 between(engine::Vec2 from, engine::Vec2 to, float share) {
  const float eased = share * share * (3 - 2 * share);
  return {from.x + (to.x - from.x) * eased, from.y + (to.y - from.y) * eased};
}

}  // namespace

bool FirstLesson::Seen(ControlArrow control) { return preferences().getInt(seenKey(control)) != 0; }

void FirstLesson::Offer(ControlArrow control) {
  if (Seen(control)) return;
  control_ = control;
  showing_ = true;
  clock_ = 0;
  finger().object().setActive(true);
  onUpdate();
}

void FirstLesson::Learned() {
  if (!showing_) return;
  showing_ = false;
  finger().object().setActive(false);
  preferences().setInt(seenKey(control_), 1);
  preferences().save();
}

void FirstLesson::onUpdate() {
  if (!showing_) return;
  clock_ = std::fmod(clock_ + runtime().time().deltaTime, kLoop);
  const float share = clock_ / kLoop;
  if (control_ == ControlArrow::Nomarl) {
    // Down at the start, up the table, lifted over the cups.
    const float move = std::clamp((share - 0.15f) / 0.55f, 0.0f, 1.0f);
    placeFinger(between(SwipeFrom, SwipeTo, move), share < 0.75f);
  } else {
    // One tap stops the row arrow, the next the column arrow.
    const bool row = share < 0.5f;
    const float half = std::fmod(share, 0.5f) * 2;
    placeFinger(row ? RowBar : ColumnBar, half > 0.35f && half < 0.6f);
  }
}

void FirstLesson::placeFinger(engine::Vec2 at, bool pressed) {
  engine::SceneObject& picture = finger().object();
  picture.setLocalPosition({at.x, at.y, 0});
  const float scale = pressed ? kPressedScale : 1;
  picture.setLocalScale({scale, scale, 1});
}

}  // namespace game
