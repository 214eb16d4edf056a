// A sprite picture by resource path: an SVG (rasterised by the backend at the
// size it is drawn) or a PNG. The engine keeps only the file and its natural
// size; pixels belong to the backend.
#pragma once

#include <filesystem>
#include <memory>
#include <span>
#include <string_view>

#include "engine/Vec.h"

namespace engine {

struct Sprite {
  std::filesystem::path file;
  Size naturalSize;  // pixels: the SVG's width and height, or the PNG's

  static constexpr float kPixelsPerUnit = 100;  // world size of a sprite at scale 1
  static constexpr int kLargestSide = 8192;     // pixels; a larger picture is refused

  static std::span<const std::string_view> resourceExtensions();
  static std::shared_ptr<const Sprite> fromFile(const std::filesystem::path& file);
};

}  // namespace engine
