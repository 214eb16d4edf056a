/*
 * Keeps results in one process-wide map behind a mutex: get compares the stamp kept with an entry
 * against the file's present one and calls `read` only when they differ or nothing is kept.
 */
#include "engine/LoadedContent.h"

#include <map>
#include <mutex>
#include <optional>
#include <utility>

#include "engine/OperatingSystem.h"

namespace engine {
namespace {

struct Kept {
  std::optional<os::FileStamp> stamp;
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

}  // namespace

std::shared_ptr<const void> LoadedContent::get(std::type_index type, const std::filesystem::path& file,
                                               const Read& read) {
  Store& shared = store();
  // Taken before the read: a change during it leaves the older stamp with the entry, so the next
  // get reads the file again.
  const std::optional<os::FileStamp> stamp = os::fileStamp(file);
  const auto key = std::make_pair(type, file);
  {
    const std::scoped_lock hold(shared.lock);
    if (const auto found = shared.kept.find(key); found != shared.kept.end() && found->second.stamp == stamp)
      return found->second.content;
  }
  // Runs outside the lock, so `read` may itself call get. Two threads that miss together both
  // read, and the later store replaces the earlier.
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
