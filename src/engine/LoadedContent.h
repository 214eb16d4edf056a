// Content already read in this process, by type and file, shared by every
// resource loader (a server's replays and the benchmarks build scenes in
// one fresh runtime after another): each file is read once while it stays
// as it was, by its size and modification time. What is kept is immutable.
#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <typeindex>

namespace engine {

class LoadedContent {
 public:
  using Read = std::function<std::shared_ptr<const void>()>;

  // The content of `type` made from `file`: the one kept, or what `read`
  // makes (an exception from it is passed on and nothing is kept).
  static std::shared_ptr<const void> get(std::type_index type, const std::filesystem::path& file, const Read& read);
  // Files read since the process began, for benchmarks and tests.
  static std::size_t reads();
};

}  // namespace engine
