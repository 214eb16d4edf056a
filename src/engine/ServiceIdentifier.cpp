/*
 * Compares each char with ASCII ranges, so the locale has no say, and spaces and accented letters
 * fail.
 */
#include "engine/ServiceIdentifier.h"

#include <algorithm>

namespace engine {

bool isServiceIdentifier(std::string_view text) {
  return !text.empty() && std::all_of(text.begin(), text.end(), [](char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '-' ||
           c == '.';
  });
}

}  // namespace engine
