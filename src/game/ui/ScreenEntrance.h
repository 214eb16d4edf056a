// Pieces of a screen that slide into place when it first shows, one after
// another, each overshooting a little before it settles. All in game time,
// so a pause holds them.
#pragma once

#include <vector>

#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/Vec.h"

namespace game {

class ScreenEntrance : public engine::ComponentOf<ScreenEntrance> {
 public:
  static constexpr float kSlideSeconds = 0.45f;

  struct Piece {
    engine::ObjectRef object;
    engine::Vec2 from;  // reference units from its place
    float delay = 0;    // seconds after the screen shows
  };
  std::vector<Piece> Pieces;

 protected:
  void onStart() override;
  void onUpdate() override;

 private:
  void placeAll();

  std::vector<engine::Vec3> rest_;
  float time_ = 0;
  bool settled_ = false;
};

}  // namespace game
