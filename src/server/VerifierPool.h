// The processes that play submitted replays. The game's state is one per
// process, so checks run in a child of a worker that is itself forked
// before the server starts any thread. The child plays one check after
// another, each under a CPU-time limit, and a replay that crashes or spins
// takes only the child down: the worker answers for it and forks another.
// The server's threads hand checks to the workers over socket pairs.
#pragma once

#include <condition_variable>
#include <filesystem>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include <sys/types.h>

#include "server/ReplayCheck.h"
#include "server/TurnCheck.h"

namespace server {

struct VerifierLimits {
  unsigned cpuSeconds = 5;     // of one check
  unsigned wallSeconds = 20;   // of one check, waiting for the CPU included
  unsigned queueSeconds = 30;  // a request waits this long for a free worker
};

class VerifierPool {
 public:
  // Forks `workers` processes; call before any thread starts. `resources`
  // is the content's Resources folder, `scratch` a folder for the checks'
  // data folders, removed with the pool. Throws std::runtime_error when no
  // worker starts.
  VerifierPool(unsigned workers, const std::filesystem::path& resources, const std::filesystem::path& scratch,
               VerifierLimits limits);
  ~VerifierPool();
  VerifierPool(const VerifierPool&) = delete;
  VerifierPool& operator=(const VerifierPool&) = delete;

  // The verdict, or nothing when no worker could give one in time (or none
  // is left: a lost worker is not replaced, since this process has threads).
  std::optional<Verdict> verify(const std::string& replay, const MatchClaim& claim);
  // A friend match's turn, likewise.
  std::optional<TurnVerdict> verifyTurn(const TurnClaim& claim);
  // False once every worker is lost.
  bool available();

 private:
  // One request to a free worker and its answer; nothing when none answers.
  std::optional<std::string> exchange(const std::string& request);

  VerifierLimits limits_;
  std::filesystem::path scratch_;
  std::vector<pid_t> workers_;
  std::mutex mutex_;
  std::condition_variable freed_;
  std::vector<int> idle_;  // the server's ends of the free workers' sockets
  std::size_t live_ = 0;   // workers not lost yet
};

}  // namespace server
