// One JSON document kept in a file of the data folder: read once, within
// bounds, and written whole or not at all, compactly, holding only what was
// validated. A file that cannot be used is set aside with one warning line
// and the store starts empty; nothing is lost and nothing throws.
#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

namespace engine {

class JsonStore {
 public:
  // Rebuilds a usable document from the fields it checked, so nothing
  // unchecked is kept or written again; nothing for a damaged one.
  using Validation = std::function<std::optional<nlohmann::json>(const nlohmann::json&)>;

  // `what` names the store in log lines ("leaderboards").
  JsonStore(std::filesystem::path file, std::string what, Validation validated);

  // The document, read from the file on first use; an empty object when
  // there is no usable file.
  nlohmann::json& document();
  // Hands the document to the background writer (SaveWriter); a save that
  // fails is an error line in the log, and the file on disk is then the one
  // from before.
  void save();

  const std::filesystem::path& file() const { return file_; }

 private:
  void read();
  void setAside(const std::string& why);

  std::filesystem::path file_;
  std::string what_;
  Validation validated_;
  nlohmann::json document_;
  bool read_ = false;
};

}  // namespace engine
