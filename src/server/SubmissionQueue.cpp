#include "server/SubmissionQueue.h"

#include <nlohmann/json.hpp>

#include "server/UtcTime.h"

namespace server {
namespace {

using Clock = std::chrono::steady_clock;

// How often an idle worker looks for another instance's submissions and
// for claims run out, and a waiting request for another instance's verdict.
constexpr auto kIdlePoll = std::chrono::seconds(1);
constexpr auto kVerdictPoll = std::chrono::milliseconds(500);
// How long, in seconds, a stored replay is left to the instance that stored it.
constexpr std::int64_t kOwnTurn = 1;

std::string verdictAnswer(const Verdict& verdict, std::int64_t rank, const std::string& board) {
  if (!verdict.accepted) return nlohmann::json{{"accepted", false}, {"reason", verdict.reason}}.dump();
  return nlohmann::json{{"accepted", true}, {"score", verdict.score}, {"rank", rank}, {"board", board}}.dump();
}

}  // namespace

SubmissionQueue::SubmissionQueue(Storage& storage, VerifierPool& verifiers, Metrics& metrics, BoardCache& boards,
                                 QueueSettings settings, std::ostream& log)
    : storage_(storage), verifiers_(verifiers), metrics_(metrics), boards_(boards), settings_(settings), log_(log) {
  for (unsigned worker = 0; worker < settings_.workers; ++worker) workers_.emplace_back([this] { work(); });
}

SubmissionQueue::~SubmissionQueue() {
  {
    const std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  due_.notify_all();
  for (std::thread& worker : workers_) worker.join();
}

void SubmissionQueue::wake(const std::string& matchId) {
  {
    const std::lock_guard lock(mutex_);
    ++wakes_;
    storedHere_.push_back(matchId);
  }
  due_.notify_one();
}

void SubmissionQueue::work() {
  std::unique_lock lock(mutex_);
  while (!stopping_) {
    const std::int64_t seen = wakes_;
    lock.unlock();
    bool checked = false;
    try {
      checked = checkOne();
    } catch (const SqlError& error) {
      log_ << "cuptoss-server: error: the replay queue: " + std::string(error.what()) + "\n";
    }
    lock.lock();
    if (!checked) due_.wait_for(lock, kIdlePoll, [&] { return stopping_ || wakes_ != seen; });
  }
}

bool SubmissionQueue::checkOne() {
  std::optional<std::string> own;
  {
    const std::lock_guard lock(mutex_);
    if (!storedHere_.empty()) {
      own = std::move(storedHere_.front());
      storedHere_.pop_front();
    }
  }
  const std::int64_t now = nowSeconds();
  auto submission = own ? storage_.claimSubmission(*own, now, now + settings_.claimSeconds) : std::nullopt;
  // Taken already, or none: the oldest left, of those stored long enough
  // ago that their own instance, awake for them, has had its turn.
  if (!submission) submission = storage_.claimOldestSubmission(now, now + settings_.claimSeconds, now - kOwnTurn);
  if (!submission) return false;
  const Ticket& ticket = submission->ticket;
  const auto verdict = verifiers_.verify(submission->replay, {ticket.difficulty, ticket.level, ticket.control,
                                                              ticket.seed, submission->score});
  if (!verdict) {
    // A checker was lost with it: the next one here, or another instance's, takes it.
    storage_.releaseSubmission(ticket.id);
    settled(ticket.id);
    return verifiers_.available();
  }
  settle(*submission, *verdict);
  return true;
}

void SubmissionQueue::settle(const Submission& submission, const Verdict& verdict) {
  const Ticket& ticket = submission.ticket;
  std::optional<Entry> entry;
  if (verdict.accepted) entry = Entry{verdict.score, nowSeconds(), submission.replay};
  if (storage_.settle(ticket, submission.hash, entry,
                      [&](std::int64_t rank) { return verdictAnswer(verdict, rank, ticket.listedBoard()); })) {
    if (entry) boards_.forget();
    metrics_.countCheck(verdict.accepted ? std::string() : verdict.reason);
  }
  settled(ticket.id);
}

// Also when its check failed, so that a waiting request sees the checkers gone.
void SubmissionQueue::settled(const std::string& matchId) {
  {
    const std::lock_guard lock(mutex_);
    const auto found = awaited_.find(matchId);
    if (found == awaited_.end()) return;
    found->second.settled = true;
  }
  settled_.notify_all();
}

std::optional<Ticket> SubmissionQueue::awaitVerdict(const std::string& matchId, std::chrono::milliseconds wait) {
  const auto deadline = Clock::now() + wait;
  std::unique_lock lock(mutex_);
  ++awaited_[matchId].requests;
  const auto forget = [&] {
    if (!lock.owns_lock()) lock.lock();
    if (--awaited_[matchId].requests == 0) awaited_.erase(matchId);
  };
  std::optional<Ticket> ticket;
  try {
    while (true) {
      lock.unlock();
      ticket = storage_.ticket(matchId);
      lock.lock();
      if (!ticket || ticket->verdict || Clock::now() >= deadline || !verifiers_.available()) break;
      settled_.wait_until(lock, std::min(deadline, Clock::now() + kVerdictPoll),
                          [&] { return awaited_[matchId].settled; });
    }
  } catch (...) {
    forget();
    throw;
  }
  forget();
  if (ticket && !ticket->verdict) return std::nullopt;
  return ticket;
}

}  // namespace server
