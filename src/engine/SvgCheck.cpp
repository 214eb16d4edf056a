#include "engine/SvgCheck.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "engine/FloatText.h"
#include "engine/Resources.h"

namespace engine {
namespace {

// The rasteriser copies a number into a buffer of this many characters and
// reads only what fits.
constexpr std::size_t kLongestRasterisedNumber = 63;

bool isBlank(char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; }
bool isDigit(char c) { return c >= '0' && c <= '9'; }

struct Attribute {
  std::string_view name;
  std::string_view value;
};

// A start tag (its name and attributes), an end tag (its name), or a start
// tag that ends itself with a '/'.
struct Tag {
  std::string_view name;
  std::vector<Attribute> attributes;
  bool opens = false;
  bool closes = false;

  std::optional<std::string_view> valueOf(std::string_view attribute) const {
    for (const Attribute& each : attributes)
      if (each.name == attribute) return each.value;
    return std::nullopt;
  }
};

// Reads the attributes after an element's name: name="value" or
// name='value' with blanks around the '=' and between them, up to a '/'
// (true when one ends them). The rasteriser skips over anything between a
// name and its quote; here that is refused, as is a repeated name (the
// rasteriser keeps the last), so both read the same.
bool readAttributes(std::string_view text, const std::string& where, std::vector<Attribute>& attributes) {
  std::size_t at = 0;
  const auto skipBlanks = [&] {
    while (at < text.size() && isBlank(text[at])) ++at;
  };
  for (skipBlanks(); at < text.size() && text[at] != '/'; skipBlanks()) {
    const std::size_t nameStart = at;
    while (at < text.size() && !isBlank(text[at]) && text[at] != '=') ++at;
    const std::string_view name = text.substr(nameStart, at - nameStart);
    skipBlanks();
    if (name.empty() || at == text.size() || text[at] != '=') throw ResourceError(where + " tag is malformed");
    ++at;
    skipBlanks();
    const bool quoted = at < text.size() && (text[at] == '"' || text[at] == '\'');
    const std::size_t close = quoted ? text.find(text[at], at + 1) : std::string_view::npos;
    if (close == std::string_view::npos) throw ResourceError(where + " tag is malformed");
    for (const Attribute& earlier : attributes)
      if (earlier.name == name) throw ResourceError(where + " attribute \"" + std::string(name) + "\" is given twice");
    if (attributes.size() == kLargestSvgAttributes)
      throw ResourceError(where + " has more than " + std::to_string(kLargestSvgAttributes) + " attributes");
    attributes.push_back({name, text.substr(at + 1, close - at - 1)});
    at = close + 1;
  }
  return at < text.size();
}

// The tag between a '<' and its '>'; none for a comment or a declaration.
// A name ends at a blank, as the rasteriser has it.
std::optional<Tag> tagOf(std::string_view inside) {
  inside.remove_prefix(std::min(inside.size(), inside.find_first_not_of(" \t\n\v\f\r")));
  const bool endTag = inside.starts_with('/');
  if (endTag) inside.remove_prefix(1);
  if (inside.empty() || inside[0] == '?' || inside[0] == '!') return std::nullopt;
  std::size_t end = 0;
  while (end < inside.size() && !isBlank(inside[end])) ++end;
  Tag tag{inside.substr(0, end), {}, !endTag, endTag};
  if (tag.opens)
    tag.closes = readAttributes(inside.substr(end), std::string("<").append(tag.name).append(">"), tag.attributes);
  return tag;
}

// How many numbers path data holds ("M0,0 L1.5.5" holds four): each is a
// coordinate the rasteriser transforms, flattens and sorts.
std::size_t numbersIn(std::string_view data) {
  std::size_t count = 0;
  std::size_t at = 0;
  const auto skipDigits = [&] {
    while (at < data.size() && isDigit(data[at])) ++at;
  };
  while (at < data.size()) {
    const bool starts = isDigit(data[at]) || (data[at] == '.' && at + 1 < data.size() && isDigit(data[at + 1]));
    if (!starts) {
      ++at;
      continue;
    }
    ++count;
    skipDigits();
    if (at < data.size() && data[at] == '.') {
      ++at;
      skipDigits();
    }
    if (at < data.size() && (data[at] == 'e' || data[at] == 'E')) {
      ++at;
      if (at < data.size() && (data[at] == '+' || data[at] == '-')) ++at;
      skipDigits();
    }
  }
  return count;
}

// The number `text` starts with, as the rasteriser reads one: with no
// blank before it and short enough for its buffer; advances past it.
std::optional<float> leadingNumber(std::string_view& text) {
  const auto read = parseFloatPrefix(text);
  if (!read || read->length > kLongestRasterisedNumber) return std::nullopt;
  text.remove_prefix(read->length);
  return read->value;
}

// A stated width or height in pixels or an absolute unit, or else 0. The
// rasteriser reads a length in %, em or ex as 0 at the <svg> element, having
// neither a viewport nor a font to take it of.
float side(const Tag& svg, const char* name) {
  static constexpr std::string_view kAbsoluteUnits[] = {"", "px", "pt", "pc", "mm", "cm", "in"};
  std::string_view value = svg.valueOf(name).value_or("");
  if (value.starts_with('-')) throw ResourceError(std::string("<svg> attribute \"") + name + "\" is negative");
  const auto number = leadingNumber(value);
  const bool absolute = std::find(std::begin(kAbsoluteUnits), std::end(kAbsoluteUnits), value) !=
                        std::end(kAbsoluteUnits);
  return number && absolute ? *number : 0;
}

// The viewBox's four numbers, all 0 when there is none. The rasteriser
// stops reading the <svg> element where a viewBox ends early.
std::array<float, 4> viewBoxOf(const Tag& svg) {
  std::array<float, 4> numbers{};
  const auto value = svg.valueOf("viewBox");
  if (!value) return numbers;
  std::string_view box = *value;
  for (float& number : numbers) {
    const auto read = leadingNumber(box);
    if (!read) throw ResourceError("<svg> attribute \"viewBox\" does not hold four numbers");
    number = *read;
    box.remove_prefix(std::min(box.size(), box.find_first_not_of(" \t\r\n,")));
  }
  return numbers;
}

StatedSize statedSize(const Tag& svg) {
  const std::array<float, 4> box = viewBoxOf(svg);
  float width = side(svg, "width");
  float height = side(svg, "height");
  if (!(width > 0 && height > 0)) {
    width = box[2];
    height = box[3];
    if (!(width > 0 && height > 0)) throw ResourceError("<svg> has neither width and height nor viewBox");
  }
  return {width + 0.5f, height + 0.5f};
}

// What the walk over the elements counts, refusing as soon as a count is
// more than the rasteriser can take.
class Tally {
 public:
  void add(const Tag& tag) {
    if (++elements_ > kLargestSvgElements)
      throw ResourceError("has more than " + std::to_string(kLargestSvgElements) + " elements");
    for (const Attribute& attribute : tag.attributes)
      if (attribute.name == "d" || attribute.name == "points") pathNumbers_ += numbersIn(attribute.value);
    if (pathNumbers_ > kLargestSvgPathNumbers)
      throw ResourceError("has more than " + std::to_string(kLargestSvgPathNumbers) + " numbers of path data");
    if (tag.name == "linearGradient" || tag.name == "radialGradient") {
      finish();
      gradientStops_ = 0;
    } else if (tag.name == "stop" && gradientStops_) {
      ++*gradientStops_;
    }
  }

  // The rasteriser gives a stop to the latest gradient, wherever that one
  // ends, and fills a gradient of one stop from 256, reading past its end.
  void finish() const {
    if (gradientStops_ == 1) throw ResourceError("has a gradient of one stop");
  }

 private:
  std::size_t elements_ = 0;
  std::size_t pathNumbers_ = 0;
  std::optional<std::size_t> gradientStops_;  // of the latest gradient; none before the first
};

}  // namespace

StatedSize checkedSvgSize(std::string_view text) {
  // The rasteriser reads the text only up to its first NUL.
  if (text.find('\0') != std::string_view::npos) throw ResourceError("holds a NUL byte");
  std::optional<Tag> svg;
  Tally tally;
  bool inDefs = false;  // the rasteriser reads only gradients there, and no nesting
  for (std::size_t open = text.find('<'); open != std::string_view::npos; open = text.find('<', open)) {
    const std::size_t close = text.find('>', open);
    if (close == std::string_view::npos) break;  // an unfinished tag is never read
    std::optional<Tag> tag = tagOf(text.substr(open + 1, close - open - 1));
    open = close;
    if (!tag) continue;
    if (tag->opens) {
      tally.add(*tag);
      if (tag->name == "svg" && !inDefs) {
        if (svg) throw ResourceError("has more than one <svg> element");
        svg = tag;
      }
    }
    if (tag->name == "defs") inDefs = !tag->closes;
  }
  tally.finish();
  if (!svg) throw ResourceError("no <svg> element");
  return statedSize(*svg);
}

}  // namespace engine
