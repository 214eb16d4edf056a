// Decides once a frame, just before the drawing step, whether the picture
// can differ from the one last drawn: the look of the scenes changed (a
// tween, a sequence, an animation, a body, a shown, hidden, moved or
// re-texted element), input came, the screen size changed, the game lost
// the focus, a line was logged (the console shows the log), or the backend
// asked (its shown picture was lost, its immediate-mode window is open).
// A false "changed" costs only power; a false "unchanged" would be a stale
// picture, so whatever the drawing reads is in the look.
#pragma once

#include <cstdint>
#include <optional>

#include "engine/PictureLook.h"
#include "engine/Vec.h"

namespace engine {

class Application;
class Input;
class World;

class FrameChanges {
 public:
  // The next frame is drawn whatever it looks like.
  void markChanged() { forced_ = true; }

  // True when this frame is to be drawn; it then becomes the one last drawn.
  bool settle(const World& world, const Input& input, const Application& application);

 private:
  // What the look leaves out.
  struct Surroundings {
    Size screen;
    std::uint64_t focusLosses = 0;
    std::uint64_t logLines = 0;
    friend bool operator==(const Surroundings&, const Surroundings&) = default;
  };

  PictureLook drawn_;
  PictureLook now_;
  std::optional<Surroundings> surroundings_;
  bool forced_ = true;  // nothing is drawn yet
};

}  // namespace engine
