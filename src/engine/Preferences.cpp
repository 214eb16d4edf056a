/*
 * Keeps ints and floats by key in memory and mirrors them to a text file. Construction reads the
 * file once; the setters change only the map, and nothing reaches the disk until save() hands the
 * whole text to the background writer. Loading is all or nothing: one bad line sets the file aside
 * and leaves the store empty.
 */
#include "engine/Preferences.h"

#include <charconv>
#include <cmath>
#include <sstream>

#include "engine/FileReplace.h"
#include "engine/FloatText.h"
#include "engine/Log.h"
#include "engine/OutsideFile.h"
#include "engine/SaveWriter.h"

namespace engine {
namespace {

// One line per key: "int VALUE KEY" or "float HEXFLOAT KEY"; the key is the
// rest of the line, so it may hold spaces.
constexpr const char* kHeader = "cuptoss preferences 1";
constexpr std::size_t kLargestFile = std::size_t{1} << 20;  // bytes; ours holds a few short lines

// Splits at the first two spaces only: "int 12 high score" gives type "int", number "12" and key
// "high score". On false the outputs may be half filled, so the caller must drop them.
bool parseLine(const std::string& line, std::string& key, std::variant<int, float>& value) {
  const auto firstSpace = line.find(' ');
  // With no space at all firstSpace is npos, and npos + 1 wraps to 0, so this search is still
  // valid and fails as well.
  const auto secondSpace = line.find(' ', firstSpace + 1);
  if (firstSpace == std::string::npos || secondSpace == std::string::npos) return false;
  const std::string type = line.substr(0, firstSpace);
  const std::string number = line.substr(firstSpace + 1, secondSpace - firstSpace - 1);
  key = line.substr(secondSpace + 1);
  if (key.empty()) return false;
  const char* begin = number.data();
  const char* end = number.data() + number.size();
  if (type == "int") {
    int parsed = 0;
    auto [at, error] = std::from_chars(begin, end, parsed);
    value = parsed;
    // Both tests are needed: "12x" parses as 12 without an error but stops before the end, while a
    // number too large for an int sets the error.
    return error == std::errc() && at == end;
  }
  if (type == "float") {
    // An infinite or undefined high score could never be beaten again.
    const auto parsed = parseHexFloat(number);
    if (!parsed || !std::isfinite(*parsed)) return false;
    value = *parsed;
    return true;
  }
  return false;
}

}  // namespace

Preferences::Preferences(std::filesystem::path file) : file_(std::move(file)) { read(); }

void Preferences::read() {
  std::error_code error;
  if (!std::filesystem::exists(file_, error)) return;
  std::istringstream stream;
  try {
    stream.str(readOutsideFile(file_, kLargestFile));
  } catch (const OutsideFileError& why) {
    keepCorruptFileAside(why.what());
    return;
  }
  std::string line;
  if (!std::getline(stream, line) || line != kHeader) {
    keepCorruptFileAside("unknown header");
    return;
  }
  // Filled apart from values_, so a malformed line further down cannot leave half a file loaded.
  std::map<std::string, std::variant<int, float>> parsed;
  for (int number = 2; std::getline(stream, line); ++number) {
    if (line.empty()) continue;
    std::string key;
    std::variant<int, float> value;
    if (!parseLine(line, key, value)) {
      keepCorruptFileAside("line " + std::to_string(number) + " is malformed");
      return;
    }
    // A key that appears twice keeps its last value.
    parsed[key] = value;
  }
  values_ = std::move(parsed);
}

void Preferences::keepCorruptFileAside(const std::string& why) {
  std::string failure;
  const auto aside = moveAside(file_, failure);
  std::string line = "preferences " + file_.string() + " " + why + "; starting from defaults";
  line += aside ? ", kept as " + aside->string() : " (could not move it aside: " + failure + ")";
  Log::warning(line);
  values_.clear();
}

int Preferences::getInt(const std::string& key) const {
  auto found = values_.find(key);
  if (found == values_.end()) return 0;
  // get_if gives null when the key holds the other type, so a float read as an int is 0, not a
  // conversion.
  const int* value = std::get_if<int>(&found->second);
  return value == nullptr ? 0 : *value;
}

float Preferences::getFloat(const std::string& key) const {
  auto found = values_.find(key);
  if (found == values_.end()) return 0;
  const float* value = std::get_if<float>(&found->second);
  return value == nullptr ? 0 : *value;
}

void Preferences::setInt(const std::string& key, int value) { values_[key] = value; }
void Preferences::setFloat(const std::string& key, float value) {
  if (std::isfinite(value)) {
    values_[key] = value;
    return;
  }
  // Erasing drops any earlier value too, so a later read gives 0 and not a stale number.
  values_.erase(key);
  Log::write("preferences: \"" + key + "\" cannot hold " + std::to_string(value) + "; it reads as absent");
}

void Preferences::save() const {
  std::ostringstream text;
  text << kHeader << '\n';
  // The map iterates in key order, so equal stores give the same text whatever order the keys were
  // set in.
  for (const auto& [key, value] : values_) {
    if (const int* number = std::get_if<int>(&value))
      text << "int " << *number << ' ' << key << '\n';
    else
      text << "float " << formatHexFloat(std::get<float>(value)) << ' ' << key << '\n';
  }
  SaveWriter::process().save(file_, text.str(), "preferences");
}

}  // namespace engine
