// Writes small SVG sprites for drawing tests.
#pragma once

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "engine/Sprite.h"

namespace testing_support {

// A rectangle of one colour ("#ff0000"), width x height pixels.
inline std::shared_ptr<const engine::Sprite> solidSvg(const std::filesystem::path& file, const std::string& color,
                                                      int width = 100, int height = 100) {
  std::ofstream(file) << "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" << width << "\" height=\"" << height
                      << "\"><rect x=\"0\" y=\"0\" width=\"" << width << "\" height=\"" << height << "\" fill=\""
                      << color << "\"/></svg>\n";
  return engine::Sprite::fromFile(file);
}

}  // namespace testing_support
