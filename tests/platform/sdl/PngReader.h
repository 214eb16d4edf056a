// Reads a PNG file back as RGB, for tests that look at what was written.
#pragma once

#include <SDL.h>
#include <SDL_image.h>

#include <filesystem>
#include <optional>

#include "engine/RgbImage.h"

namespace testing_support {

inline std::optional<engine::RgbImage> readPng(const std::filesystem::path& file) {
  SDL_Surface* loaded = IMG_Load(file.c_str());
  if (loaded == nullptr) return std::nullopt;
  SDL_Surface* rgb = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGB24, 0);
  SDL_FreeSurface(loaded);
  if (rgb == nullptr) return std::nullopt;
  engine::RgbImage image{{rgb->w, rgb->h}, {}};
  for (int row = 0; row < rgb->h; ++row) {
    const auto* start = static_cast<const std::uint8_t*>(rgb->pixels) + static_cast<std::ptrdiff_t>(row) * rgb->pitch;
    image.bytes.insert(image.bytes.end(), start, start + static_cast<std::ptrdiff_t>(rgb->w) * 3);
  }
  SDL_FreeSurface(rgb);
  return image;
}

}  // namespace testing_support
