#include "platform/online/OnlineGameServices.h"

#include <array>
#include <chrono>
#include <utility>

#include "engine/FileReplace.h"
#include "engine/Log.h"
#include "engine/Runtime.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

namespace online {
namespace {

// How long an unanswered replay waits before it is sent again.
constexpr std::chrono::seconds kRetryWait{20};
constexpr int kBoardRows = 10;
// The board's time windows: the switch's captions and the server's names.
constexpr std::array<std::pair<const char*, const char*>, 3> kWindows{
    {{"Day", "day"}, {"Week", "week"}, {"All", "all"}}};
constexpr std::size_t kAllTime = 2;

// "2026-12-25T11:04:29Z" as the local board shows its dates.
std::string day(const std::string& date) { return date.substr(0, date.find('T')); }

}  // namespace

OnlineGameServices::OnlineGameServices(engine::GameServices& local, engine::LocalGameServices::ScreensSource screens,
                                       const std::string& serverUrl, const ServerAddress& address,
                                       const std::filesystem::path& dataFolder)
    : local_(local),
      screens_(std::move(screens)),
      server_(address),
      account_(dataFolder / "online" / "account.json", serverUrl),
      outbox_(dataFolder / "online" / "outbox"),
      serverUrl_(serverUrl),
      watchFile_(dataFolder / "online" / "watched.replay") {
  // Before this run records a replay of its own there.
  answers_ = outbox_.dropUnended();
#ifndef __EMSCRIPTEN__
  sender_ = std::thread([this] { workLoop(); });
#endif
}

OnlineGameServices::~OnlineGameServices() {
  {
    std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  wake_.notify_one();
  if (sender_.joinable()) sender_.join();
  logAnswers();  // the last ones too
}

bool OnlineGameServices::signIn(const Names& names) {
  return account_.signIn(server_, names.offered, names.chosen).has_value();
}

std::optional<Ticket> OnlineGameServices::takeTicket(const TicketRequest& request, const Names& names) {
  if (!outbox_.prepare()) return std::nullopt;
  const auto account = account_.signIn(server_, names.offered, names.chosen);
  if (account) ticket_ = server_.takeTicket(account->token, request);
  if (ticket_) engine::Log::write("online: ranked match " + ticket_->match);
  return ticket_;
}

void OnlineGameServices::deliver() {
#ifdef __EMSCRIPTEN__
  workBetweenFrames();
#endif
  std::vector<Job> jobs;
  {
    std::lock_guard lock(mutex_);
    jobs.swap(handedBack_);
  }
  for (const Job& job : jobs) job();
  logAnswers();
}

void OnlineGameServices::logAnswers() {
  std::vector<std::string> answers;
  {
    std::lock_guard lock(mutex_);
    answers.swap(answers_);
  }
  for (const std::string& answer : answers) engine::Log::write(answer);
}

void OnlineGameServices::post(Job job) {
  {
    std::lock_guard lock(mutex_);
    jobs_.push_back(std::move(job));
  }
  wake_.notify_one();
}

void OnlineGameServices::handBack(Job job) {
  std::lock_guard lock(mutex_);
  handedBack_.push_back(std::move(job));
}

void OnlineGameServices::showLeaderboards() { showBoards(kAllTime); }

void OnlineGameServices::showBoards(std::size_t window) {
  // A player the server does not know yet sees the boards from their top.
  post([this, account = account_.stored().value_or(PlayerAccount{}), window] {
    auto table = serverBoards(account, window);
    handBack([this, table = std::move(table)]() mutable {
      if (!table) {
        local_.showLeaderboards();
        return;
      }
      table->showView = [this](std::size_t shown) { showBoards(shown); };
      screens_().showTable(*table);
    });
  });
}

// The main board and the daily one in one time window, each from a little
// above the player's own row (from the top for a player without an
// account); nothing when the server does not answer.
std::optional<engine::ServiceTable> OnlineGameServices::serverBoards(const PlayerAccount& account, std::size_t window) {
  const auto boards = server_.boards();
  if (!boards) return std::nullopt;
  engine::ServiceTable table{"Leaderboard", {"#", "Player", "Score", "Date"}, {}, "No scores yet"};
  for (const auto& known : kWindows) table.views.emplace_back(known.first);
  table.view = window;
  for (const Board& board : *boards) {
    const auto rows = server_.boardRows(account.token, board.id, kWindows.at(window).second, kBoardRows);
    if (!rows) return std::nullopt;
    if (boards->size() > 1) table.rows.push_back({{board.title}, false});
    for (const BoardRow& row : *rows) {
      engine::ServiceTableRow shown{{std::to_string(row.rank), row.name, std::to_string(row.score), day(row.date)},
                                    !account.id.empty() && row.player == account.id,
                                    {}};
      if (isServerId(row.replay)) shown.open = [this, match = row.replay] { watchReplay(match); };
      table.rows.push_back(std::move(shown));
    }
  }
  return table;
}

bool OnlineGameServices::playRanked(std::string_view difficulty, int level) {
  rankedRequest_ = RankedRequest{std::string(difficulty), level};
#ifdef __EMSCRIPTEN__
  // The page's run never ends: the page opens again on the match instead.
  EM_ASM({ Module['playRanked'](UTF8ToString($0), $1); }, rankedRequest_->difficulty.c_str(), level);
#else
  engine::Runtime::current().application().quit();
#endif
  return true;
}

bool OnlineGameServices::playDaily() {
  rankedRequest_ = RankedRequest{};
#ifdef __EMSCRIPTEN__
  EM_ASM({ Module['playDaily'](); });
#else
  engine::Runtime::current().application().quit();
#endif
  return true;
}

void OnlineGameServices::watchReplay(const std::string& match) {
#ifdef __EMSCRIPTEN__
  EM_ASM({ Module['watchReplay'](UTF8ToString($0)); }, match.c_str());
#else
  post([this, match] {
    const auto replay = server_.replay(match);
    std::string why = "the server sent none";
    const bool kept = replay && engine::replaceFileAtomically(watchFile_, *replay, why);
    handBack([this, match, kept, why] {
      if (!kept) {
        engine::Log::write("online: match " + match + "'s replay cannot be watched: " + why);
        screens_().showNotice("This replay cannot be fetched");
        return;
      }
      watchedReplay_ = watchFile_;
      engine::Runtime::current().application().quit();
    });
  });
#endif
}

void OnlineGameServices::askDailyChallenge(const std::function<void(const engine::DailyChallenge&)>& shown) {
  const auto account = account_.stored();
  post([this, token = account ? account->token : std::string(), shown] {
    if (auto daily = server_.dailyChallenge(token)) handBack([shown, daily = std::move(*daily)] { shown(daily); });
  });
}

void OnlineGameServices::activate() {
  local_.activate();
  wakeSender();
}

void OnlineGameServices::reportMatchEnd(std::int64_t score) {
  if (!ticket_) return;
  if (outbox_.markEnded(ticket_->match, score, engine::Runtime::current().time().frame)) wakeSender();
  endedMatch_ = ticket_->match;
  ticket_.reset();  // a ticket counts once
}

std::string OnlineGameServices::matchReplayLink() const {
  if (endedMatch_.empty()) return {};
  return serverUrl_ + (serverUrl_.ends_with('/') ? "" : "/") + "api/v1/replays/" + endedMatch_;
}

void OnlineGameServices::wakeSender() {
  {
    std::lock_guard lock(mutex_);
    sendWanted_ = true;
  }
  wake_.notify_one();
}

void OnlineGameServices::workLoop() {
  std::unique_lock lock(mutex_);
  while (true) {
    // Woken by a job, the game's start or a match's end, and now and then
    // for what is still unsent. What is wanted when the game closes is done
    // first.
    if (!wake_.wait_for(lock, kRetryWait, [this] { return sendWanted_ || !jobs_.empty() || stopping_; }))
      sendWanted_ = true;
    if (stopping_) jobs_.clear();  // a board no one will see
    if (!jobs_.empty()) {
      const Job job = std::move(jobs_.front());
      jobs_.pop_front();
      lock.unlock();
      job();
      lock.lock();
      continue;
    }
    if (!sendWanted_) break;
    sendWanted_ = false;
    lock.unlock();
    if (const auto account = account_.stored()) sendReady(*account);
    lock.lock();
    if (stopping_) break;
  }
}

#ifdef __EMSCRIPTEN__
// The page has one thread: the requests' work runs on it between frames, as
// the thread's loop runs it, each request answered before the next frame.
void OnlineGameServices::workBetweenFrames() {
  std::deque<Job> jobs;
  {
    std::lock_guard lock(mutex_);
    jobs.swap(jobs_);
  }
  for (const Job& job : jobs) job();
  const auto now = std::chrono::steady_clock::now();
  {
    std::lock_guard lock(mutex_);
    if (!std::exchange(sendWanted_, false) && now < nextRetry_) return;
  }
  nextRetry_ = now + kRetryWait;
  if (const auto account = account_.stored()) sendReady(*account);
}
#endif

void OnlineGameServices::sendReady(const PlayerAccount& account) {
  std::vector<std::string> dropped;
  const std::vector<ReplayOutbox::Entry> entries = outbox_.ready(dropped);
  {
    std::lock_guard lock(mutex_);
    answers_.insert(answers_.end(), dropped.begin(), dropped.end());
  }
  for (const ReplayOutbox::Entry& entry : entries) {
    const std::string replay = outbox_.replayText(entry);
    if (replay.empty()) {
      // No answer could ever settle it, and it would hold up the rest.
      outbox_.remove(entry.match);
      std::lock_guard lock(mutex_);
      answers_.push_back("online: match " + entry.match + "'s replay cannot be read: it is dropped");
      continue;
    }
    const ReplayAnswer answer = server_.sendReplay(account.token, entry.match, replay, entry.score);
    if (!answer.answered) return;  // the network or the server: all of them later
    outbox_.remove(entry.match);
    std::lock_guard lock(mutex_);
    answers_.push_back(answer.accepted ? "online: match " + entry.match + " accepted: score " +
                                             std::to_string(answer.score) + ", rank " + std::to_string(answer.rank)
                                       : "online: match " + entry.match + " refused: " + answer.reason);
  }
}

}  // namespace online
