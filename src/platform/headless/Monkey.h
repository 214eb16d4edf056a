// A seeded monkey for stress runs: random taps, drags, keys, focus losses
// and resizes, many of its taps on a button the overlay shows, so that it
// gets through every screen rather than tapping the empty table. Its draws
// come from a random source of its own, so the game's stay as they are and
// one seed gives one run.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/Random.h"
#include "engine/UiElement.h"
#include "engine/Vec.h"
#include "platform/headless/InputScript.h"

namespace engine {
class World;
}

namespace headless {

class Monkey {
 public:
  // It presses no shown button whose object is named in `spared` (one that
  // ends the program, say): a press that would land on one is left out.
  explicit Monkey(std::uint64_t seed, std::vector<std::string> spared = {})
      : random_(seed), spared_(std::move(spared)) {}

  // Appends the events of `frame`; `screen` is the viewport's size now.
  void eventsFor(std::uint64_t frame, const engine::World& world, engine::Size screen, std::vector<ScriptedEvent>& out);

 private:
  // A finger down at `from`, moved towards `to` over `frames` frames and
  // lifted there; a tap is one frame long and does not move.
  struct Gesture {
    engine::Vec2 from;
    engine::Vec2 to;
    int frames = 1;
    int step = 0;
  };

  enum class Action { ButtonTap, Tap, Drag, Key, FocusLoss, Resize };

  struct Buttons {  // rectangles in viewport pixels
    std::vector<engine::UiRectangle> tappable;
    std::vector<engine::UiRectangle> spared;
  };

  Action pickAction();
  void press(std::uint64_t frame, Gesture gesture, std::vector<ScriptedEvent>& out);
  void continueGesture(std::uint64_t frame, std::vector<ScriptedEvent>& out);
  void startAction(std::uint64_t frame, const engine::World& world, engine::Size screen,
                   std::vector<ScriptedEvent>& out);
  engine::Vec2 anywhere(engine::Size screen);
  Gesture planGesture(Action action, const Buttons& buttons, engine::Size screen);
  Buttons shownButtons(const engine::World& world) const;

  engine::Random random_;
  std::vector<std::string> spared_;
  std::optional<Gesture> gesture_;
  int spellChance_ = 0;  // percent a frame
  int spellLeft_ = 0;    // frames
};

}  // namespace headless
