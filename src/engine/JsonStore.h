// One JSON document kept in a file of the data folder: read once, written
// whole or not at all. A file that cannot be used is set aside with one log
// line and the store starts empty; nothing is lost and nothing throws.
#pragma once

#include <filesystem>
#include <functional>
#include <string>

#include <nlohmann/json.hpp>

namespace engine {

class JsonStore {
 public:
  // `what` names the store in log lines ("leaderboard"); `valid` tells a
  // usable document from a damaged one.
  JsonStore(std::filesystem::path file, std::string what, std::function<bool(const nlohmann::json&)> valid);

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
  std::function<bool(const nlohmann::json&)> valid_;
  nlohmann::json document_;
  bool read_ = false;
};

}  // namespace engine
