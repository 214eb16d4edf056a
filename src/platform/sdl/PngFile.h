// PNG files of RGB images, through SDL2_image. The file is written beside
// its place and renamed over it, so a failed write never leaves half a file
// where an earlier one stood.
#pragma once

#include <filesystem>

#include "engine/RgbImage.h"

namespace sdl {

// False, with a log line, when the file cannot be written.
bool writePng(const engine::RgbImage& image, const std::filesystem::path& file);

}  // namespace sdl
