// The first match with each control shows how to throw until the first
// throw is made: a finger drawing the swipe, or tapping each aim bar. Once
// seen with a control it never shows for it again (kept in the
// preferences). It is a picture only: it takes no presses and writes no
// trace, so a match plays the same with it or without it.
#pragma once

#include "engine/Ref.h"
#include "engine/Singleton.h"
#include "engine/UiImage.h"
#include "game/model/Enumerations.h"

namespace game {

class FirstLesson : public engine::Singleton<FirstLesson> {
 public:
  // Each with its tip at the picture's pivot: from below for the swipe,
  // from above for the aim bars, which lie low on the screen.
  engine::Ref<engine::UiImage> Finger;
  engine::Ref<engine::UiImage> TapFinger;
  // Canvas points, from the screen centre: the swipe's start and end, and
  // the middles of the two aim bars.
  engine::Vec2 SwipeFrom, SwipeTo, RowBar, ColumnBar;

  // A throw with `control` is being aimed.
  void Offer(ControlArrow control);
  // The throw was made: the lesson of its control is learned.
  void Learned();
  bool showing() const { return showing_; }

  static bool Seen(ControlArrow control);

 protected:
  void onUpdate() override;

 private:
  engine::UiImage& finger() const { return control_ == ControlArrow::Nomarl ? *Finger : *TapFinger; }
  void placeFinger(engine::Vec2 at, bool pressed);

  ControlArrow control_ = ControlArrow::Nomarl;
  bool showing_ = false;
  float clock_ = 0;  // game seconds into the lesson's loop
};

}  // namespace game
