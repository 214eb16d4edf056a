// The size a picture is rasterised at: large enough for the largest size
// it is drawn at, in its own proportions, but never larger than the
// viewport on either side nor than the largest texture side, so a huge
// window or a deep zoom cannot grow texture memory without bound. Drawn
// larger than that, it is scaled up by the renderer.
#pragma once

#include "engine/Vec.h"

namespace sdl {

inline constexpr int kLargestRasterSide = 4096;  // pixels

// `natural`: the picture's own size; `largest`: the largest it is drawn,
// in pixels (a negative side is a mirror).
engine::Size rasterSize(engine::Size natural, engine::Vec2 largest, engine::Size viewport);

}  // namespace sdl
