// The game's 9:16 viewport inside a drawing target of any shape: as large as
// fits, centred, with margins on the two other sides. Maps target pixels
// (origin top-left, y down) to viewport pixels (origin bottom-left, y up).
#pragma once

#include "engine/Vec.h"

namespace sdl {

struct PixelRect {
  int x = 0;  // target pixels, from the top-left corner
  int y = 0;
  int width = 0;
  int height = 0;
  friend constexpr bool operator==(PixelRect, PixelRect) = default;
};

class LetterboxViewport {
 public:
  static constexpr int kAspectWidth = 9;
  static constexpr int kAspectHeight = 16;

  LetterboxViewport() = default;
  explicit LetterboxViewport(engine::Size target);

  engine::Size target() const { return target_; }
  const PixelRect& rect() const { return rect_; }
  engine::Size size() const { return {rect_.width, rect_.height}; }

  engine::Vec2 toViewport(engine::Vec2 targetPixel) const;

 private:
  engine::Size target_;
  PixelRect rect_;
};

}  // namespace sdl
