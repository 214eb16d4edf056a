/*
 * Loads a JSON file on first use through a size-limited read, a bounded parse and the caller's
 * validation, and saves it through the process-wide writer. A failure at one of these three stages
 * goes to setAside, which tries to move the file away and leaves an empty object. A missing file
 * is no failure and logs nothing.
 */
#include "engine/JsonStore.h"

#include "engine/BoundedJson.h"
#include "engine/FileReplace.h"
#include "engine/Log.h"
#include "engine/OutsideFile.h"
#include "engine/SaveWriter.h"

namespace engine {
namespace {

constexpr JsonBounds kBounds{std::size_t{1} << 20};  // bytes; a board of ten rows takes about one kilobyte

}  // namespace

JsonStore::JsonStore(std::filesystem::path file, std::string what, Validation validated)
    : file_(std::move(file)),
      what_(std::move(what)),
      validated_(std::move(validated)),
      document_(nlohmann::json::object()) {}

nlohmann::json& JsonStore::document() {
  if (!read_) read();
  return document_;
}

void JsonStore::read() {
  // Set before the attempt, so a file that failed is not tried again on the next call.
  read_ = true;
  std::error_code error;
  if (!std::filesystem::exists(file_, error)) return;
  std::string text;
  try {
    text = readOutsideFile(file_, kBounds.largestBytes);
  } catch (const OutsideFileError& failure) {
    setAside(failure.what());
    return;
  }
  std::string why;
  const auto parsed = parseBoundedJson(text, kBounds, why);
  if (!parsed) {
    setAside(why);
    return;
  }
  auto usable = validated_(*parsed);
  if (!usable) {
    setAside("does not hold what it should");
    return;
  }
  document_ = std::move(*usable);
}

void JsonStore::setAside(const std::string& why) {
  std::string failure;
  const auto aside = moveAside(file_, failure);
  std::string line = what_ + " " + file_.string() + " " + why + "; starting empty";
  line += aside ? ", the file is kept as " + aside->string() : " (could not move it aside: " + failure + ")";
  Log::warning(line);
  document_ = nlohmann::json::object();
}

// Compact, and never throwing on text that is not UTF-8.
void JsonStore::save() {
  // Going through document() reads the file first if nothing has yet, so an early save does not
  // replace stored data with an empty object.
  SaveWriter::process().save(file_, document().dump(-1, ' ', false, nlohmann::json::error_handler_t::replace), what_);
}

}  // namespace engine
