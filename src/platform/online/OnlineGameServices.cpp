/*
 * Adds the server's boards, ranked matches, replays and matches by link to the game's local
 * services. Requests are posted as jobs, which a worker thread runs on the desktop and deliver()
 * runs between frames in the page. Their results come back through handBack() and run in deliver()
 * on the game's thread, where screens, log and the application may be touched; log lines wait in
 * `answers_` in the same way. The mutex guards these queues and the wake and stop flags. Ended
 * ranked matches stay in the outbox until the server has settled them, so unsent ones survive the
 * run.
 */
#include "platform/online/OnlineGameServices.h"

#include <array>
#include <chrono>
#include <utility>

#include "engine/FileReplace.h"
#include "engine/Log.h"
#include "engine/Runtime.h"
#include "platform/online/FriendMatchTable.h"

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
// An index into kWindows, so it has to follow any change of that order.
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
      friends_(makeHttpTransport(address)),
      account_(dataFolder / "online" / "account.json", serverUrl),
      outbox_(dataFolder / "online" / "outbox"),
      serverUrl_(serverUrl),
      watchFile_(dataFolder / "online" / "watched.replay"),
      sharedReplay_(dataFolder / "online" / "shared.replay"),
      names_{engine::LocalGameServices::desktopUserName(), std::nullopt} {
  // Before this run records a replay of its own there.
  answers_ = outbox_.dropUnended();
#ifndef __EMSCRIPTEN__
  // Started last, as the loop uses the members set up above; `answers_` could be filled without
  // the lock because no other thread ran yet.
  sender_ = std::thread([this] { workLoop(); });
#endif
}

// The flag is set under the lock so that the worker cannot miss it between its test and its wait.
// join() waits for a request under way and a last round of sending; the lines these leave are
// logged after it, with no thread left to add more.
OnlineGameServices::~OnlineGameServices() {
  {
    std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  wake_.notify_one();
  if (sender_.joinable()) sender_.join();
  logAnswers();  // the last ones too
}

void OnlineGameServices::signIn(const Names& names) {
  names_ = names;
  // The account is read from its file whenever it is needed, so the answer itself is not used
  // here.
  account_.signIn(server_, names.offered, names.chosen, [](const std::optional<PlayerAccount>&) {});
}

std::optional<Ticket> OnlineGameServices::takeTicket(const TicketRequest& request, const Names& names) {
  // Asked first, so that no ticket is taken for a match whose replay could not be kept.
  if (!outbox_.prepare()) return std::nullopt;
  names_ = names;
  // Before the first frame the answers are in before their requests return.
  account_.signIn(server_, names.offered, names.chosen, [this, request](const std::optional<PlayerAccount>& account) {
    if (!account) return;
    server_.takeTicket(account->token, request, [this](std::optional<Ticket> ticket) {
      ticket_ = std::move(ticket);
      if (ticket_) engine::Log::write("online: ranked match " + ticket_->match);
    });
  });
  // Right only while both requests answer before they return; with later answers `ticket_` would
  // still be unset here.
  return ticket_;
}

void OnlineGameServices::deliver() {
#ifdef __EMSCRIPTEN__
  workBetweenFrames();
#endif
  std::vector<Job> jobs;
  {
    std::lock_guard lock(mutex_);
    // Swapped out so that the jobs run unlocked and may post() or handBack() themselves; what they
    // hand back waits for the next call.
    jobs.swap(handedBack_);
  }
  for (const Job& job : jobs) job();
  logAnswers();
}

void OnlineGameServices::logAnswers() {
  std::vector<std::string> answers;
  {
    std::lock_guard lock(mutex_);
    // Taken under the lock and written outside it, so the worker is not held up by the log.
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

// Nobody is woken: deliver() looks at this queue each time it is called.
void OnlineGameServices::handBack(Job job) {
  std::lock_guard lock(mutex_);
  handedBack_.push_back(std::move(job));
}

void OnlineGameServices::showLeaderboards() { showBoards(kAllTime); }

void OnlineGameServices::showBoards(std::size_t window) {
  // A player the server does not know yet sees the boards from their top.
  post([this, account = account_.stored().value_or(PlayerAccount{}), window] {
    // The answer comes on the worker's thread on the desktop, hence the handBack() before any
    // screen is touched.
    serverBoards(account, window, [this](std::optional<engine::ServiceTable> table) {
      handBack([this, table = std::move(table)]() mutable {
        if (!table) {
          // Without the server the player gets the local boards instead of an error.
          local_.showLeaderboards();
          return;
        }
        // Switching the window starts the whole fetch again with the new index.
        table->showView = [this](std::size_t shown) { showBoards(shown); };
        screens_().showTable(*table);
      });
    });
  });
}

// The main board and the daily one in one time window, each from a little
// above the player's own row (from the top for a player without an
// account); nothing when the server does not answer.
void OnlineGameServices::serverBoards(const PlayerAccount& account, std::size_t window, TableDone done) {
  server_.boards([this, account, window, done = std::move(done)](std::optional<std::vector<Board>> boards) mutable {
    if (!boards) {
      done(std::nullopt);
      return;
    }
    engine::ServiceTable table{"Leaderboard", {"#", "Player", "Score", "Date"}, {}, "No scores yet"};
    // Added in kWindows' order, so that `view` and the index given to showView fit both lists.
    for (const auto& known : kWindows) table.views.emplace_back(known.first);
    table.view = window;
    addBoardRows(account, std::move(*boards), 0, std::move(table), std::move(done));
  });
}

// The boards' rows one board after the other, from `next` on.
void OnlineGameServices::addBoardRows(const PlayerAccount& account, std::vector<Board> boards, std::size_t next,
                                      engine::ServiceTable table, TableDone done) {
  // Ends the chain: each answer below adds one board and calls this again with the next index.
  // With no boards at all the table goes out empty, showing its "No scores yet".
  if (next == boards.size()) {
    done(std::move(table));
    return;
  }
  // Copied because `boards` is moved into the callback in the same call that passes the id.
  const std::string board = boards[next].id;
  const char* window = kWindows.at(table.view).second;
  server_.boardRows(account.token, board, window, kBoardRows,
                    [this, account, boards = std::move(boards), next, table = std::move(table),
                     done = std::move(done)](std::optional<std::vector<BoardRow>> rows) mutable {
                      // One board without an answer gives up the whole table, so that a partial
                      // one is not taken for complete.
                      if (!rows) {
                        done(std::nullopt);
                        return;
                      }
                      // A title row is needed only to tell several boards apart.
                      if (boards.size() > 1) table.rows.push_back({{boards[next].title}, false});
                      for (const BoardRow& row : *rows) {
                        // The last test marks the player's own row. The id must not be empty, or a
                        // player without an account could match a row that names no player.
                        engine::ServiceTableRow shown{{std::to_string(row.rank), row.name, std::to_string(row.score),
                                                       day(row.date)},
                                                      !account.id.empty() && row.player == account.id,
                                                      {}};
                        // A row opens only if it carries a replay id of the server's form; the id
                        // is copied, as the rows are gone when it is tapped.
                        if (isServerId(row.replay)) shown.open = [this, match = row.replay] { watchReplay(match); };
                        table.rows.push_back(std::move(shown));
                      }
                      addBoardRows(account, std::move(boards), next + 1, std::move(table), std::move(done));
                    });
}

bool OnlineGameServices::playRanked(std::string_view difficulty, int level) {
  // Stored before the run is asked to end, so that the choice is there once the loop stops.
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
  // A request left at its defaults stands for the daily challenge, as against one with a
  // difficulty and level.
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
  // Three steps: the worker fetches the replay and writes the file, and only then does the game's
  // thread note the path and quit.
  post([this, match] {
    server_.replay(match, [this, match](const std::optional<std::string>& replay) {
      // Stands when no replay came, since the write after && is then skipped.
      std::string why = "the server sent none";
      const bool kept = replay && engine::replaceFileAtomically(watchFile_, *replay, why);
      handBack([this, match, kept, why] {
        if (!kept) {
          engine::Log::write("online: match " + match + "'s replay cannot be watched: " + why);
          screens_().showNotice("This replay cannot be fetched");
          return;
        }
        // Set only for a file wholly written, and on the game's thread.
        watchedReplay_ = watchFile_;
        engine::Runtime::current().application().quit();
      });
    });
  });
#endif
}

void OnlineGameServices::askDailyChallenge(const std::function<void(const engine::DailyChallenge&)>& shown) {
  // Read before posting; a player without an account asks with an empty token.
  const auto account = account_.stored();
  post([this, token = account ? account->token : std::string(), shown] {
    server_.dailyChallenge(token, [this, shown](std::optional<engine::DailyChallenge> daily) {
      // Without an answer `shown` is not called, and the caller's display stays as it was.
      if (daily) handBack([shown, daily = std::move(*daily)] { shown(daily); });
    });
  });
}

// The flag set here is cleared by friendMatchMade() on failure; after success the run ends on the
// new match. The texts are copied into strings because the views may not outlive this call, while
// the answers can come later.
bool OnlineGameServices::challengeFriend(std::string_view difficulty, int level, std::string_view control) {
  if (std::exchange(challenging_, true)) return true;  // a second tap while the first is under way
  // Signed in on the game's thread, which the sign-in's log lines need; a
  // kept account answers at once.
  account_.signIn(server_, names_.offered, names_.chosen,
                  [this, difficulty = std::string(difficulty), level,
                   control = std::string(control)](const std::optional<PlayerAccount>& account) {
                    if (!account) {
                      friendMatchMade(std::nullopt);
                      return;
                    }
                    // Creating the match is a request of its own, so it goes to the worker; its
                    // outcome returns to the game's thread by handBack().
                    post([this, account = *account, difficulty, level, control] {
                      friends_.create(account.token, difficulty, level, control, account.name,
                                      [this](FriendMatchClient::Created made) {
                                        handBack([this, made = std::move(made)] { friendMatchMade(made); });
                                      });
                    });
                  });
  return true;
}

void OnlineGameServices::friendMatchMade(const FriendMatchClient::Created& made) {
  if (!made) {
    // Lets the player try again; without it every later tap would count as a second one.
    challenging_ = false;
    engine::Log::write("online: the match by link cannot be made");
    screens_().showNotice("The match cannot be made now");
    return;
  }
  const FriendMatchView& match = made->first;
  engine::Log::write("online: match by link " + match.id);
  // Adds a slash only where the address lacks one: "S" and "S/" both give "S/?join=ab.cd" for the
  // join text "ab.cd".
  const std::string link = serverUrl_ + (serverUrl_.ends_with('/') ? "" : "/") + "?join=" + made->second;
  engine::Runtime::current().shareSheet().shareLink(
      link, "cuptoss", "Play cuptoss with me, " + match.difficulty + " " + std::to_string(match.level));
  // Comes after the share sheet, as it ends the run.
  playFriendMatch(match.id);
}

void OnlineGameServices::playFriendMatch(const std::string& match) {
  friendMatch_ = match;
#ifdef __EMSCRIPTEN__
  EM_ASM({ Module['playFriendMatch'](UTF8ToString($0)); }, match.c_str());
#else
  engine::Runtime::current().application().quit();
#endif
}

// `done` runs where the transport answers, which is the worker's thread on the desktop, so callers
// must hand back whatever touches the game.
void OnlineGameServices::listFriendMatches(FriendMatchClient::Done<std::optional<std::vector<FriendMatchView>>> done) {
  post([this, token = account_.stored().value_or(PlayerAccount{}).token, done = std::move(done)]() mutable {
    friends_.list(token, std::move(done));
  });
}

void OnlineGameServices::shareFriendReplay(const std::string& match) {
  post([this, token = account_.stored().value_or(PlayerAccount{}).token, match] {
    friends_.fetchReplay(token, match, [this, match](const FriendReplay& fetched) {
      // Starts as the fetch's own error; after a good fetch it is the file write that can fill it.
      std::string why = fetched.error;
      // The status is tested first, so a failed fetch leaves an earlier shared file alone.
      const bool kept = fetched.status == 200 && engine::replaceFileAtomically(sharedReplay_, fetched.replay, why);
      handBack([this, match, kept, why] {
        if (!kept) {
          engine::Log::write("online: match by link " + match + "'s replay cannot be shared: " + why);
          screens_().showNotice("This replay cannot be fetched");
          return;
        }
        engine::Runtime::current().shareSheet().share(sharedReplay_, "cuptoss",
                                                      "Our whole match: cuptoss --replay plays it");
      });
    });
  });
}

void OnlineGameServices::askFriendMatches(const std::function<void(std::size_t)>& shown) {
  if (!account_.stored()) {
    // A player the server does not know yet has none; today's challenge
    // says whether the server answers, without a refused request.
    post([this, shown] {
      server_.dailyChallenge({}, [this, shown](const std::optional<engine::DailyChallenge>& daily) {
        // The challenge itself is not used: an answer of any content means the server is there,
        // and the count is 0.
        if (daily) handBack([shown] { shown(0); });
      });
    });
    return;
  }
  listFriendMatches([this, shown](const std::optional<std::vector<FriendMatchView>>& matches) {
    // No list means no call, so an unreachable server is not mistaken for a player without
    // matches.
    if (matches) handBack([shown, count = matches->size()] { shown(count); });
  });
}

void OnlineGameServices::showFriendMatches() {
  listFriendMatches([this](std::optional<std::vector<FriendMatchView>> matches) {
    // Back to the game's thread before the notice or the table is shown.
    handBack([this, matches = std::move(matches)] {
      if (!matches) {
        screens_().showNotice("Your matches cannot be fetched now");
        return;
      }
      screens_().showTable(friendMatchTable(
          *matches, [this](const std::string& match) { playFriendMatch(match); },
          [this](const std::string& match) { shareFriendReplay(match); }));
    });
  });
}

void OnlineGameServices::activate() {
  local_.activate();
  // Replays left in the outbox by earlier runs get their first try here, without waiting out the
  // retry time.
  wakeSender();
}

// Does nothing for a match without a ticket. The id has to be copied to `endedMatch_` before the
// ticket is dropped, and the sender is woken only if the outbox took the ending.
void OnlineGameServices::reportMatchEnd(std::int64_t score) {
  if (!ticket_) return;
  if (outbox_.markEnded(ticket_->match, score, engine::Runtime::current().time().frame)) wakeSender();
  endedMatch_ = ticket_->match;
  ticket_.reset();  // a ticket counts once
}

std::string OnlineGameServices::matchReplayLink() const {
  // Empty until a ranked match of this run has ended.
  if (endedMatch_.empty()) return {};
  return serverUrl_ + (serverUrl_.ends_with('/') ? "" : "/") + "api/v1/replays/" + endedMatch_;
}

void OnlineGameServices::wakeSender() {
  {
    std::lock_guard lock(mutex_);
    // Set under the lock, so that a worker about to wait sees it; the flag also holds the wish
    // while a round is already being sent.
    sendWanted_ = true;
  }
  wake_.notify_one();
}

void OnlineGameServices::workLoop() {
  // Held for each look at the shared state and let go around the work, so that post() and
  // handBack() are free meanwhile.
  std::unique_lock lock(mutex_);
  while (true) {
    // Woken by a job, the game's start or a match's end, and now and then
    // for what is still unsent. What is wanted when the game closes is done
    // first.
    if (!wake_.wait_for(lock, kRetryWait, [this] { return sendWanted_ || !jobs_.empty() || stopping_; }))
      sendWanted_ = true;
    if (stopping_) jobs_.clear();  // a board no one will see
    // Jobs go before replays and one at a time: after each the loop starts over, and the wait
    // returns at once if more is queued.
    if (!jobs_.empty()) {
      const Job job = std::move(jobs_.front());
      jobs_.pop_front();
      lock.unlock();
      job();
      lock.lock();
      continue;
    }
    // With no job and nothing to send, the wait can only have ended for stopping, so the thread is
    // done.
    if (!sendWanted_) break;
    // Cleared before sending, not after, so that a match ending meanwhile asks for another round.
    sendWanted_ = false;
    lock.unlock();
    // Without an account there is nobody to send for; the entries stay in the outbox.
    if (const auto account = account_.stored()) sendReady(*account);
    lock.lock();
    // A round asked for before closing has had its one try; what brought no answer waits for the
    // next run.
    if (stopping_) break;
  }
}

#ifdef __EMSCRIPTEN__
// The page has one thread: the requests' work starts on it between frames,
// as the thread's loop starts it, and goes on as its answers come.
void OnlineGameServices::workBetweenFrames() {
  // Answers are taken in first, as they may post jobs that can then still start in this call.
  server_.poll();
  friends_.poll();
  std::deque<Job> jobs;
  {
    std::lock_guard lock(mutex_);
    jobs.swap(jobs_);
  }
  for (const Job& job : jobs) job();
  if (sending_) return;  // what is wanted meanwhile goes in the next round
  const auto now = std::chrono::steady_clock::now();
  {
    std::lock_guard lock(mutex_);
    // The exchange clears the wish even when the retry is due anyway. The round goes on if one was
    // wanted or if 20 seconds have passed since the last began.
    if (!std::exchange(sendWanted_, false) && now < nextRetry_) return;
  }
  // Counted from the start of this round, whether or not there is an account to send for.
  nextRetry_ = now + kRetryWait;
  if (const auto account = account_.stored()) sendReady(*account);
}
#endif

void OnlineGameServices::sendReady(const PlayerAccount& account) {
  std::vector<std::string> dropped;
  std::vector<ReplayOutbox::Entry> entries = outbox_.ready(dropped);
  {
    std::lock_guard lock(mutex_);
    // Queued rather than logged, as this may run on the worker's thread.
    answers_.insert(answers_.end(), dropped.begin(), dropped.end());
  }
  // Must come before sendFrom(), which on the desktop answers within the call and resets the flag;
  // set afterwards it would stay true.
  sending_ = true;
  sendFrom(account, std::move(entries), 0);
}

// One replay after the other, from `next` on, until one brings no answer.
void OnlineGameServices::sendFrom(const PlayerAccount& account, std::vector<ReplayOutbox::Entry> entries,
                                  std::size_t next) {
  for (; next < entries.size(); ++next) {
    // A copy, since `entries` is moved into the callback while this entry's id and score are
    // passed to the same call.
    const ReplayOutbox::Entry entry = entries[next];
    const std::string replay = outbox_.replayText(entry);
    if (replay.empty()) {
      // No answer could ever settle it, and it would hold up the rest.
      outbox_.remove(entry.match);
      std::lock_guard lock(mutex_);
      answers_.push_back("online: match " + entry.match + "'s replay cannot be read: it is dropped");
      continue;
    }
    server_.sendReplay(account.token, entry.match, replay, entry.score,
                       [this, account, entries = std::move(entries), next](const ReplayAnswer& answer) mutable {
                         // The entry stays in the outbox and the rest are not tried, as they would
                         // meet the same silence.
                         if (!answer.answered) {
                           sending_ = false;  // the network or the server: all of them later
                           return;
                         }
                         // A reference into `entries`, so it may be used only until the move
                         // below.
                         const std::string& match = entries[next].match;
                         // Accepted or refused, the match is settled, and sending it again would
                         // change nothing.
                         outbox_.remove(match);
                         {
                           std::lock_guard lock(mutex_);
                           answers_.push_back(answer.accepted
                                                  ? "online: match " + match + " accepted: score " +
                                                        std::to_string(answer.score) + ", rank " +
                                                        std::to_string(answer.rank)
                                                  : "online: match " + match + " refused: " + answer.reason);
                         }
                         sendFrom(account, std::move(entries), next + 1);
                       });
    // The callback carries on from here with the next entry; going round the loop would use the
    // moved-out list.
    return;
  }
  // Reached when no entry is left, also when there were none, so that the page can start another
  // round.
  sending_ = false;
}

}  // namespace online
