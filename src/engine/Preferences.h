// The preference store: ints and floats by key, kept in one file.
//
// Each save writes the whole file at once, replacing it atomically
// (replaceFile). Floats are written as hexadecimal floating point, so the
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

  // Writes the store now; false (with an error line) when the file cannot be
  // written, in which case the previous file is left untouched.
  bool save() const;

 private:
  void read();
  void keepCorruptFileAside(const std::string& why);

  std::filesystem::path file_;
  std::map<std::string, std::variant<int, float>> values_;
};

}  // namespace engine
