// Input state for one frame, filled at frame order step 1 (see Runtime.h).
//
// Positions are pixels of the game's viewport, origin bottom-left. The
// primary pointer is the mouse or the first finger; touches are fingers only.
#pragma once

#include <array>
#include <functional>
#include <optional>
#include <string_view>
#include <vector>

#include "engine/Vec.h"

namespace engine {

enum class Key { Space, Escape, Menu, F11, Return, Backquote, Count };

// The key names of input scripts: "space", "escape", "menu", "f11", ...
std::optional<Key> keyFromName(std::string_view name);
std::string_view keyName(Key key);

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
  int fingerId = 0;
  Vec2 position;
  TouchPhase phase = TouchPhase::Began;
};

class Input {
 public:
  // Read side, for the game.
  Vec2 pointerPosition() const { return pointerPosition_; }
  bool pointerPressed() const { return pressedThisFrame_; }    // went down this frame
  bool pointerReleased() const { return releasedThisFrame_; }  // went up this frame
  bool pointerHeld() const { return held_; }
  int touchCount() const { return static_cast<int>(touches_.size()); }
  const Touch& touch(int index) const { return touches_.at(static_cast<std::size_t>(index)); }
  bool keyPressed(Key key) const { return keysPressed_[static_cast<std::size_t>(key)]; }
  bool eventsThisFrame() const { return fed_; }  // any event at all, even one that changed nothing

  // Feed side, for the backends.
  void beginFrame();  // forget this frame's presses, releases and ended touches
  void pointerDown(Vec2 position);
  void pointerMove(Vec2 position);
  void pointerUp(Vec2 position);
  void fingerDown(int fingerId, Vec2 position);
  void fingerMove(int fingerId, Vec2 position);
  void fingerUp(int fingerId, Vec2 position);
  void keyDown(Key key) {
    keysPressed_[static_cast<std::size_t>(key)] = true;
    fed_ = true;
  }

 private:
  Touch* findTouch(int fingerId);

  Vec2 pointerPosition_;
  bool pressedThisFrame_ = false;
  bool releasedThisFrame_ = false;
  bool held_ = false;
  std::vector<Touch> touches_;
  std::array<bool, static_cast<std::size_t>(Key::Count)> keysPressed_{};
  bool fed_ = false;
};

// Adds input events at frame order step 1.
using InputFeeder = std::function<void(Input&)>;

}  // namespace engine
