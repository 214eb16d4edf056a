#include "engine/JsonStore.h"

#include "engine/FileReplace.h"
#include "engine/Log.h"
#include "engine/Resources.h"
#include "engine/SaveWriter.h"

namespace engine {

JsonStore::JsonStore(std::filesystem::path file, std::string what, std::function<bool(const nlohmann::json&)> valid)
    : file_(std::move(file)), what_(std::move(what)), valid_(std::move(valid)), document_(nlohmann::json::object()) {}

nlohmann::json& JsonStore::document() {
  if (!read_) read();
  return document_;
}

void JsonStore::read() {
  read_ = true;
  std::error_code error;
  if (!std::filesystem::exists(file_, error)) return;
  std::string text;
  try {
    text = readWholeFile(file_);
  } catch (const ResourceError& failure) {
    setAside(failure.what());
    return;
  }
  nlohmann::json parsed = nlohmann::json::parse(text, nullptr, false);
  if (parsed.is_discarded()) {
    setAside("is not JSON");
    return;
  }
  if (!valid_(parsed)) {
    setAside("does not hold what it should");
    return;
  }
  document_ = std::move(parsed);
}

void JsonStore::setAside(const std::string& why) {
  std::string failure;
  const auto aside = moveAside(file_, failure);
  std::string line = what_ + " " + file_.string() + " " + why + "; starting empty";
  line += aside ? ", the file is kept as " + aside->string() : " (could not move it aside: " + failure + ")";
  Log::write(line);
  document_ = nlohmann::json::object();
}

void JsonStore::save() { SaveWriter::process().save(file_, document().dump(1), what_); }

}  // namespace engine
