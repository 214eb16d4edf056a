#include "engine/Sprite.h"

#include <charconv>
#include <cstdint>
#include <regex>

#include "engine/Resources.h"

namespace engine {
namespace {

float attribute(const std::string& tag, const char* name) {
  const std::regex pattern(std::string("\\s") + name + "\\s*=\\s*\"\\s*([0-9.]+)");
  std::smatch match;
  if (!std::regex_search(tag, match, pattern)) return 0;
  return std::stof(match[1].str());
}

Size svgSize(const std::string& text) {
  const auto open = text.find("<svg");
  const auto close = text.find('>', open);
  if (open == std::string::npos || close == std::string::npos) throw ResourceError("no <svg> element");
  const std::string tag = text.substr(open, close - open);
  float width = attribute(tag, "width");
  float height = attribute(tag, "height");
  if (width <= 0 || height <= 0) {
    const std::regex viewBox("viewBox\\s*=\\s*\"\\s*[-0-9.]+[\\s,]+[-0-9.]+[\\s,]+([0-9.]+)[\\s,]+([0-9.]+)");
    std::smatch match;
    if (!std::regex_search(tag, match, viewBox)) throw ResourceError("<svg> has neither width and height nor viewBox");
    width = std::stof(match[1].str());
    height = std::stof(match[2].str());
  }
  return {static_cast<int>(width + 0.5f), static_cast<int>(height + 0.5f)};
}

Size pngSize(const std::string& bytes) {
  // The IHDR chunk follows the 8-byte signature: length, type, width, height.
  if (bytes.size() < 24 || bytes.compare(1, 3, "PNG") != 0) throw ResourceError("not a PNG file");
  auto bigEndian = [&bytes](std::size_t at) {
    std::uint32_t value = 0;
    for (std::size_t i = 0; i < 4; ++i) value = (value << 8) | static_cast<unsigned char>(bytes[at + i]);
    return static_cast<int>(value);
  };
  return {bigEndian(16), bigEndian(20)};
}

}  // namespace

std::span<const std::string_view> Sprite::resourceExtensions() {
  static constexpr std::string_view extensions[] = {".svg", ".png"};
  return extensions;
}

std::shared_ptr<const Sprite> Sprite::fromFile(const std::filesystem::path& file) {
  const std::string contents = readWholeFile(file);
  const Size size = file.extension() == ".png" ? pngSize(contents) : svgSize(contents);
  if (size.width <= 0 || size.height <= 0) throw ResourceError("has no size");
  return std::make_shared<const Sprite>(Sprite{file, size});
}

}  // namespace engine
