#include "engine/BoundedJson.h"

namespace engine {
namespace {

using nlohmann::json;

// Thrown from the parser's callback: it stops the parse at once, before
// the deep part is built.
struct TooDeep {};

}  // namespace

std::optional<json> parseBoundedJson(std::string_view text, const JsonBounds& bounds, std::string& why) {
  if (text.size() > bounds.largestBytes) {
    why = "is larger than " + std::to_string(bounds.largestBytes) + " bytes";
    return std::nullopt;
  }
  // `depth` counts the arrays and objects around the one that opens.
  const json::parser_callback_t refuseDeep = [&bounds](int depth, json::parse_event_t event, json&) {
    const bool opens = event == json::parse_event_t::object_start || event == json::parse_event_t::array_start;
    if (opens && depth >= bounds.deepest) throw TooDeep{};
    return true;
  };
  try {
    return json::parse(text, refuseDeep);
  } catch (const TooDeep&) {
    why = "is nested deeper than " + std::to_string(bounds.deepest) + " levels";
  } catch (const json::exception& error) {  // a syntax error, or a number no double holds
    why = std::string("is not valid JSON: ") + error.what();
  }
  return std::nullopt;
}

}  // namespace engine
