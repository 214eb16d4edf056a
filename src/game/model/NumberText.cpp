/*
 * Formats through `%.7g`: 12 gives "12", 0.5 gives "0.5", 12345678 gives "1.234568e+07".
 */
#include "game/model/NumberText.h"

#include <cstdio>

namespace game {

std::string FormatGeneral(float value) {
  char buffer[32];
  const int length = std::snprintf(buffer, sizeof buffer, "%.7g", static_cast<double>(value));
  return std::string(buffer, static_cast<std::size_t>(length));
}

}  // namespace game
