// Typed, cached loads of authored content by resource path ("Easy/Level_1",
// "Cup/RedCup", "Sounds/drink") under the content folder. A file another
// loader of this process already read is not read again (LoadedContent).
//
// A loadable type T provides
//   static std::span<const std::string_view> resourceExtensions();
//   static std::shared_ptr<const T> fromFile(const std::filesystem::path&);
// and throws ResourceError for content it cannot use. A missing or broken
// resource gives an empty result and one log line naming the path.
#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <typeindex>
#include <utility>

#include "engine/LoadedContent.h"

namespace engine {

class ResourceError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

template <class T>
concept LoadableResource = requires(const std::filesystem::path& file) {
  { T::resourceExtensions() } -> std::convertible_to<std::span<const std::string_view>>;
  { T::fromFile(file) } -> std::convertible_to<std::shared_ptr<const T>>;
};

// A whole text file, for content read as text.
struct TextResource {
  std::string text;
  static std::span<const std::string_view> resourceExtensions();
  static std::shared_ptr<const TextResource> fromFile(const std::filesystem::path& file);
};

// Reads a whole content file through readOutsideFile; throws ResourceError
// when it cannot.
std::string readWholeFile(const std::filesystem::path& file);

class Resources {
 public:
  explicit Resources(std::filesystem::path root) : root_(std::move(root)) {}

  template <LoadableResource T>
  std::shared_ptr<const T> load(std::string_view path) {
    const Key key{std::type_index(typeid(T)), std::string(path)};
    if (auto cached = cache_.find(key); cached != cache_.end())
      return std::static_pointer_cast<const T>(cached->second);
    std::shared_ptr<const T> loaded;
    const std::filesystem::path file = locate(path, T::resourceExtensions());
    if (!file.empty()) {
      try {
        loaded = std::static_pointer_cast<const T>(LoadedContent::get(std::type_index(typeid(T)), file, [&file] {
          return std::shared_ptr<const void>(T::fromFile(file));
        }));
      } catch (const std::exception& error) {
        reportBroken(path, error.what());
      }
    }
    cache_[key] = loaded;  // a failure is remembered too: one log line per path
    return loaded;
  }

  // The file a resource path names, or empty (with the log line) when none.
  std::filesystem::path locate(std::string_view path, std::span<const std::string_view> extensions) const;

 private:
  using Key = std::pair<std::type_index, std::string>;
  void reportBroken(std::string_view path, std::string_view why) const;

  std::filesystem::path root_;
  std::map<Key, std::shared_ptr<const void>> cache_;
};

}  // namespace engine
