#include "engine/Sprite.h"

#include <cctype>
#include <cmath>
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/FloatText.h"
#include "engine/Resources.h"

namespace engine {
namespace {

// The value of attribute `name` in the tag, or empty.
std::string_view attribute(std::string_view tag, std::string_view name) {
  for (std::size_t at = tag.find(name); at != std::string_view::npos; at = tag.find(name, at + 1)) {
    const bool wordStart = at > 0 && std::isspace(static_cast<unsigned char>(tag[at - 1])) != 0;
    std::size_t next = tag.find_first_not_of(" \t\r\n", at + name.size());
    if (!wordStart || next == std::string_view::npos || tag[next] != '=') continue;
    next = tag.find_first_not_of(" \t\r\n", next + 1);
    if (next == std::string_view::npos || (tag[next] != '"' && tag[next] != '\'')) continue;
    const std::size_t close = tag.find(tag[next], next + 1);
    if (close == std::string_view::npos) return {};
    return tag.substr(next + 1, close - next - 1);
  }
  return {};
}

// The leading number of `text` after blanks and commas, advancing past it; 0
// when there is none.
float number(std::string_view& text) {
  const std::size_t first = text.find_first_not_of(" \t\r\n,");
  if (first == std::string_view::npos) {
    text = {};
    return 0;
  }
  text.remove_prefix(first);
  const auto read = parseFloatPrefix(text);
  if (!read) return 0;
  text.remove_prefix(read->length);
  return read->value;
}

float length(std::string_view tag, std::string_view name) {
  std::string_view value = attribute(tag, name);
  return number(value);
}

// Sides as the file states them; checked before they become ints.
struct StatedSize {
  double width;
  double height;
};

StatedSize svgSize(const std::string& text) {
  const auto open = text.find("<svg");
  const auto close = text.find('>', open);
  if (open == std::string::npos || close == std::string::npos) throw ResourceError("no <svg> element");
  const std::string_view tag = std::string_view(text).substr(open, close - open);
  float width = length(tag, "width");
  float height = length(tag, "height");
  if (!(width > 0 && height > 0)) {
    std::string_view box = attribute(tag, "viewBox");
    number(box);
    number(box);
    width = number(box);
    height = number(box);
    if (!(width > 0 && height > 0)) throw ResourceError("<svg> has neither width and height nor viewBox");
  }
  return {width + 0.5f, height + 0.5f};
}

StatedSize pngSize(const std::string& bytes) {
  // The IHDR chunk follows the 8-byte signature: length, type, width, height.
  if (bytes.size() < 24 || bytes.compare(1, 3, "PNG") != 0) throw ResourceError("not a PNG file");
  auto bigEndian = [&bytes](std::size_t at) {
    std::uint32_t value = 0;
    for (std::size_t i = 0; i < 4; ++i) value = (value << 8) | static_cast<unsigned char>(bytes[at + i]);
    return static_cast<double>(value);
  };
  return {bigEndian(16), bigEndian(20)};
}

// A larger picture would ask the rasteriser for gigabytes before anything
// is drawn.
Size checkedSize(StatedSize stated) {
  const auto side = [](double pixels) { return static_cast<int>(std::floor(pixels)); };
  if (!(stated.width >= 1 && stated.height >= 1)) throw ResourceError("has no size");
  if (!(stated.width < Sprite::kLargestSide + 1 && stated.height < Sprite::kLargestSide + 1))
    throw ResourceError("is larger than " + std::to_string(Sprite::kLargestSide) + " pixels on a side");
  return {side(stated.width), side(stated.height)};
}

}  // namespace

std::span<const std::string_view> Sprite::resourceExtensions() {
  static constexpr std::string_view extensions[] = {".svg", ".png"};
  return extensions;
}

std::shared_ptr<const Sprite> Sprite::fromFile(const std::filesystem::path& file) {
  const std::string contents = readWholeFile(file);
  const Size size = checkedSize(file.extension() == ".png" ? pngSize(contents) : svgSize(contents));
  return std::make_shared<const Sprite>(Sprite{file, size});
}

}  // namespace engine
