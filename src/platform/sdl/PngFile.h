// PNG files of RGB images, through SDL2_image. The file is checked as every
// output is (engine/OutputFile.h), written to a temporary file of this writer
// beside its place and renamed over it, so a failed write never leaves half
// a file where an earlier one stood.
#pragma once

#include <filesystem>

#include "engine/RgbImage.h"

namespace sdl {

// False, with an error line in the log, when the file cannot be written.
bool writePng(const engine::RgbImage& image, const std::filesystem::path& file);

}  // namespace sdl
