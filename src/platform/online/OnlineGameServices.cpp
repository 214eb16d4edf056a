#include "platform/online/OnlineGameServices.h"

#include <chrono>

#include "engine/Log.h"
#include "engine/Runtime.h"

namespace online {
namespace {

// How long an unanswered replay waits before it is sent again.
constexpr std::chrono::seconds kRetryWait{20};

}  // namespace

OnlineGameServices::OnlineGameServices(engine::GameServices& local, const std::string& serverUrl,
                                       const ServerAddress& address, const std::filesystem::path& dataFolder)
    : local_(local),
      server_(address),
      account_(dataFolder / "online" / "account.json", serverUrl),
      outbox_(dataFolder / "online" / "outbox"),
      sender_([this] { sendLoop(); }) {}

OnlineGameServices::~OnlineGameServices() {
  {
    std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  wake_.notify_one();
  sender_.join();
  for (const std::string& answer : answers_) engine::Log::write(answer);
}

std::optional<Ticket> OnlineGameServices::takeTicket(std::string_view difficulty, int level, std::string_view control,
                                                     const std::string& defaultName) {
  if (!outbox_.prepare()) return std::nullopt;
  const auto account = account_.signIn(server_, defaultName);
  if (account) ticket_ = server_.takeTicket(account->token, difficulty, level, control);
  if (ticket_) engine::Log::write("online: ranked match " + ticket_->match);
  return ticket_;
}

void OnlineGameServices::activate() {
  local_.activate();
  wakeSender();
}

void OnlineGameServices::reportMatchEnd(std::int64_t score) {
  if (!ticket_) return;
  if (outbox_.markEnded(ticket_->match, score, engine::Runtime::current().time().frame)) wakeSender();
  ticket_.reset();  // a ticket counts once
}

void OnlineGameServices::wakeSender() {
  {
    std::lock_guard lock(mutex_);
    sendWanted_ = true;
  }
  wake_.notify_one();
}

void OnlineGameServices::sendLoop() {
  std::unique_lock lock(mutex_);
  while (true) {
    // Woken by the game's start or a match's end, and now and then for what
    // is still unsent. A send wanted when the game closes is made first.
    if (!wake_.wait_for(lock, kRetryWait, [this] { return sendWanted_ || stopping_; })) sendWanted_ = true;
    if (!sendWanted_) break;
    sendWanted_ = false;
    lock.unlock();
    if (const auto account = account_.stored()) sendReady(*account);
    lock.lock();
    if (stopping_) break;
  }
}

void OnlineGameServices::sendReady(const PlayerAccount& account) {
  for (const ReplayOutbox::Entry& entry : outbox_.ready()) {
    const ReplayAnswer answer =
        server_.sendReplay(account.token, entry.match, outbox_.replayText(entry), entry.score);
    if (!answer.answered) return;  // the network or the server: all of them later
    outbox_.remove(entry.match);
    std::lock_guard lock(mutex_);
    answers_.push_back(answer.accepted ? "online: match " + entry.match + " accepted: score " +
                                             std::to_string(answer.score) + ", rank " + std::to_string(answer.rank)
                                       : "online: match " + entry.match + " refused: " + answer.reason);
  }
}

}  // namespace online
