#include "app/SimPool.h"

#include <sys/mman.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <iostream>
#include <new>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <vector>

#include "app/ScratchFolder.h"
#include "engine/SaveWriter.h"

namespace app {
namespace {

// Memory the parent, its workers and their children all see, for `count`
// values of T.
template <typename T>
class Shared {
 public:
  explicit Shared(std::size_t count) : count_(std::max<std::size_t>(count, 1)) {
    void* memory = mmap(nullptr, count_ * sizeof(T), PROT_READ | PROT_WRITE, MAP_SHARED | MAP_ANONYMOUS, -1, 0);
    if (memory == MAP_FAILED) throw std::runtime_error("no shared memory for the simulated matches");
    values_ = static_cast<T*>(memory);
    for (std::size_t i = 0; i < count_; ++i) new (&values_[i]) T();
  }
  ~Shared() { munmap(values_, count_ * sizeof(T)); }
  Shared(const Shared&) = delete;
  Shared& operator=(const Shared&) = delete;

  T& operator[](std::size_t index) { return values_[index]; }

 private:
  std::size_t count_;
  T* values_ = nullptr;
};

static_assert(std::is_trivially_destructible_v<SimMatchResult> && std::atomic<std::size_t>::is_always_lock_free);

[[noreturn]] void playAsChild(const SimMatchSetup& setup, engine::RuntimeConfig config,
                              const std::filesystem::path& folder, SimMatchResult& slot) {
  int status = 0;
  try {
    config.folders = {folder / "data", folder / "cache"};
    slot = playSimMatch(setup, std::move(config));
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
  } catch (...) {
    status = 1;
  }
  // Not exit(): the parent's buffers and exit handlers are the parent's.
  _exit(status);
}

// A worker takes the next match until none is left and plays each in a
// child of its own. It touches nothing of the state it was forked with, so
// each child starts from the parent's; the forks, a good part of what a
// match costs, so run side by side instead of one after another in the
// parent.
[[noreturn]] void workAsWorker(const std::vector<SimMatchSetup>& setups, const engine::RuntimeConfig& config,
                               const std::filesystem::path& folder, Shared<SimMatchResult>& slots,
                               Shared<std::uint8_t>& played, std::atomic<std::size_t>& next) {
  for (std::size_t index; (index = next.fetch_add(1)) < setups.size();) {
    const pid_t child = fork();
    if (child == 0) playAsChild(setups[index], config, folder / std::to_string(index), slots[index]);
    if (child < 0) continue;  // the match counts as failed
    int status = 0;
    while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    played[index] = WIFEXITED(status) && WEXITSTATUS(status) == 0 ? 1 : 0;
  }
  _exit(0);
}

}  // namespace

std::vector<std::optional<SimMatchResult>> playInChildren(const std::vector<SimMatchSetup>& setups,
                                                          const engine::RuntimeConfig& config, unsigned workers) {
  Shared<SimMatchResult> slots(setups.size());
  Shared<std::uint8_t> played(setups.size());
  Shared<std::atomic<std::size_t>> next(1);
  ScratchFolder folder;
  // Read once here, what the children read stays shared with them, page by
  // page, instead of being read again in each.
  if (!setups.empty()) {
    engine::RuntimeConfig reading = config;
    reading.folders = {folder.path() / "reading" / "data", folder.path() / "reading" / "cache"};
    readMatchContent(setups.front(), reading);
  }
  // What the parent has buffered must not be written twice, and a child
  // starts with no save of the parent's on the way.
  std::cout.flush();
  std::cerr.flush();
  std::fflush(nullptr);
  engine::SaveWriter::process().wait();
  std::vector<pid_t> running;
  for (std::size_t started = 0; started < std::min<std::size_t>(std::max(workers, 1u), setups.size()); ++started) {
    const pid_t worker = fork();
    if (worker == 0) workAsWorker(setups, config, folder.path(), slots, played, next[0]);
    if (worker > 0) running.push_back(worker);
  }
  // What no worker could play (none started, or one was killed mid-match)
  // counts as failed.
  for (const pid_t worker : running)
    while (waitpid(worker, nullptr, 0) < 0 && errno == EINTR) {
    }
  std::vector<std::optional<SimMatchResult>> results(setups.size());
  for (std::size_t i = 0; i < setups.size(); ++i)
    if (played[i] != 0) results[i] = slots[i];
  return results;
}

}  // namespace app
