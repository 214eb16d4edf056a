#include "app/SimPool.h"

#include <sys/mman.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <iostream>
#include <map>
#include <stdexcept>
#include <string>

#include "app/ScratchFolder.h"
#include "engine/SaveWriter.h"

namespace app {
namespace {

// Result slots the children write and the parent reads after they exit.
class SharedResults {
 public:
  explicit SharedResults(std::size_t count) : count_(std::max<std::size_t>(count, 1)) {
    void* memory =
        mmap(nullptr, count_ * sizeof(SimMatchResult), PROT_READ | PROT_WRITE, MAP_SHARED | MAP_ANONYMOUS, -1, 0);
    if (memory == MAP_FAILED) throw std::runtime_error("no shared memory for the simulated matches");
    slots_ = static_cast<SimMatchResult*>(memory);
  }
  ~SharedResults() { munmap(slots_, count_ * sizeof(SimMatchResult)); }
  SharedResults(const SharedResults&) = delete;
  SharedResults& operator=(const SharedResults&) = delete;

  SimMatchResult& operator[](std::size_t index) { return slots_[index]; }

 private:
  std::size_t count_;
  SimMatchResult* slots_ = nullptr;
};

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

}  // namespace

std::vector<std::optional<SimMatchResult>> playInChildren(const std::vector<SimMatchSetup>& setups,
                                                          const engine::RuntimeConfig& config, unsigned workers) {
  std::vector<std::optional<SimMatchResult>> results(setups.size());
  SharedResults slots(setups.size());
  ScratchFolder folder;
  std::map<pid_t, std::size_t> running;
  std::size_t next = 0;
  workers = std::max(workers, 1u);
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
  while (next < setups.size() || !running.empty()) {
    while (next < setups.size() && running.size() < workers) {
      const std::size_t index = next++;
      const pid_t child = fork();
      if (child == 0) playAsChild(setups[index], config, folder.path() / std::to_string(index), slots[index]);
      if (child > 0) running.emplace(child, index);
    }
    if (running.empty()) continue;
    int status = 0;
    const pid_t ended = waitpid(-1, &status, 0);
    if (ended < 0 && errno != EINTR) break;  // the children are gone: their matches count as failed
    const auto found = running.find(ended);
    if (found == running.end()) continue;
    if (WIFEXITED(status) && WEXITSTATUS(status) == 0) results[found->second] = slots[found->second];
    running.erase(found);
  }
  return results;
}

}  // namespace app
