// The preference store: ints and floats by key, kept in one file.
//
// Each save writes the whole file at once, replacing it atomically
// (replaceFile), on the background writer's thread. Floats are written as hexadecimal floating point, so the
// value read back is bit for bit the value written; only finite floats are
// kept. A corrupt or unreadable file gives the defaults, is moved aside
// (never overwritten) and is reported once in the log.
#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <variant>

namespace engine {

class Preferences {
 public:
  // Reads the store from `file`; a missing file is an empty store.
  explicit Preferences(std::filesystem::path file);

  int getInt(const std::string& key) const;      // 0 when absent or not an int
  float getFloat(const std::string& key) const;  // 0 when absent or not a float
  void setInt(const std::string& key, int value);
  void setFloat(const std::string& key, float value);  // a non-finite value removes the key

  // Hands the store to the background writer (SaveWriter); a save that
  // fails is an error line in the log and leaves the previous file untouched.
  void save() const;

 private:
  void read();
  void keepCorruptFileAside(const std::string& why);

  std::filesystem::path file_;
  std::map<std::string, std::variant<int, float>> values_;
};

}  // namespace engine
