// The checks of stored replays. Every instance runs workers that claim the
// oldest unclaimed submission in the database, play it, and settle its
// match; a claim runs out, so a crashed instance's submissions go to
// another. A request that stored a replay may wait here for its verdict.
#pragma once

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <mutex>
#include <optional>
#include <ostream>
#include <string>
#include <thread>
#include <unordered_map>
#include <vector>

#include "server/BoardCache.h"
#include "server/Metrics.h"
#include "server/Storage.h"
#include "server/VerifierPool.h"

namespace server {

struct QueueSettings {
  unsigned workers = 1;            // checks at once in this instance
  std::int64_t claimSeconds = 60;  // how long a worker holds a submission it claimed
};

class SubmissionQueue {
 public:
  // Starts the workers; `log` gets their database errors.
  // `boards` forgets its pages at each score settled here.
  SubmissionQueue(Storage& storage, VerifierPool& verifiers, Metrics& metrics, BoardCache& boards,
                  QueueSettings settings, std::ostream& log);
  ~SubmissionQueue();
  SubmissionQueue(const SubmissionQueue&) = delete;
  SubmissionQueue& operator=(const SubmissionQueue&) = delete;

  // A submission was stored here: a worker of this instance takes it first,
  // so that its request learns the verdict at once rather than at its next
  // look at the database.
  void wake(const std::string& matchId);
  // The match's ticket once it is settled, by any instance, within `wait`;
  // nothing sooner when this instance's checkers are all lost.
  std::optional<Ticket> awaitVerdict(const std::string& matchId, std::chrono::milliseconds wait);
  // False once this instance's checkers are all lost.
  bool canCheck() { return verifiers_.available(); }
  // Settles its match with the verdict, unless another worker did first.
  void settle(const Submission& submission, const Verdict& verdict);

 private:
  void work();
  // Checks and settles one submission; false when none was due.
  bool checkOne();
  void settled(const std::string& matchId);

  Storage& storage_;
  VerifierPool& verifiers_;
  Metrics& metrics_;
  BoardCache& boards_;
  QueueSettings settings_;
  std::ostream& log_;
  std::mutex mutex_;
  std::condition_variable due_;
  std::condition_variable settled_;
  struct Awaited {
    int requests = 0;
    bool settled = false;  // by a worker of this instance
  };
  std::unordered_map<std::string, Awaited> awaited_;  // by match id
  std::int64_t wakes_ = 0;
  std::deque<std::string> storedHere_;  // match ids, oldest first
  bool stopping_ = false;
  std::vector<std::thread> workers_;
};

}  // namespace server
