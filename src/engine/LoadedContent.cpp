#include "engine/LoadedContent.h"

#include <map>
#include <mutex>
#include <utility>

namespace engine {
namespace {

// What tells one version of a file from another without opening it.
struct Stamp {
  std::uintmax_t size = 0;
  std::filesystem::file_time_type written{};
  friend bool operator==(const Stamp&, const Stamp&) = default;
};

struct Kept {
  Stamp stamp;
  std::shared_ptr<const void> content;
};

struct Store {
  std::mutex lock;
  std::map<std::pair<std::type_index, std::filesystem::path>, Kept> kept;
  std::size_t reads = 0;
};

Store& store() {
  static Store shared;
  return shared;
}

Stamp stampOf(const std::filesystem::path& file) {
  std::error_code error;
  Stamp stamp;
  stamp.size = std::filesystem::file_size(file, error);
  if (!error) stamp.written = std::filesystem::last_write_time(file, error);
  return error ? Stamp{} : stamp;
}

}  // namespace

std::shared_ptr<const void> LoadedContent::get(std::type_index type, const std::filesystem::path& file,
                                               const Read& read) {
  Store& shared = store();
  const Stamp stamp = stampOf(file);
  const auto key = std::make_pair(type, file);
  {
    const std::scoped_lock hold(shared.lock);
    if (const auto found = shared.kept.find(key); found != shared.kept.end() && found->second.stamp == stamp)
      return found->second.content;
  }
  std::shared_ptr<const void> content = read();
  const std::scoped_lock hold(shared.lock);
  ++shared.reads;
  shared.kept[key] = {stamp, content};
  return content;
}

std::size_t LoadedContent::reads() {
  Store& shared = store();
  const std::scoped_lock hold(shared.lock);
  return shared.reads;
}

}  // namespace engine
