// Reads what a renderer has drawn, before it is presented, as 24-bit RGB.
#pragma once

#include <SDL.h>

#include <optional>

#include "engine/RgbImage.h"
#include "platform/sdl/LetterboxViewport.h"

namespace sdl {

// The pixels of `area` of the renderer's target, or empty (with a log line)
// when the renderer cannot read them.
std::optional<engine::RgbImage> readPixels(SDL_Renderer* renderer, const PixelRect& area);

}  // namespace sdl
