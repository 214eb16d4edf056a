// The contract of docs/api.md against a real server process on loopback,
// on SQLite and on PostgreSQL alike.
#include <gtest/gtest.h>

#include <netinet/in.h>
#include <sys/socket.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <fstream>
#include <future>
#include <nlohmann/json.hpp>
#include <sstream>
#include <thread>

#include "server/RecordedMatch.h"
#include "server/ServerProcess.h"
#include "support/TempFolder.h"

namespace {

using nlohmann::json;
using testing_support::Engine;

// Starts real server processes and checks what they answer over HTTP, and in places their metrics
// and log. A fixture test begins with one server on a fresh folder or database, and mostly goes
// the same way: sign a player up, take a ticket, record a match for that ticket's seed, submit the
// replay with a claimed score, read the board. Tests that need more instances, or other flags,
// start them on the same folder and URL, so that the instances meet in the database. The
// locked-table test stands outside the fixture, as it runs on PostgreSQL alone.
struct Answer {
  int status = 0;
  // Null when no answer came, and a discarded value when the text was not JSON. value() throws on
  // both, since it needs an object, so check the status first where either may happen.
  json body;
};

class ServerApiTest : public ::testing::TestWithParam<Engine> {
 protected:
  // The database has to be there before the server, because databaseUrl() reads it. On SQLite it
  // stays empty, the URL is nullopt and the data folder is what instances share.
  void SetUp() override {
    if (GetParam() == Engine::Postgres) database_.emplace();
    server_.emplace(dataDir(), databaseUrl());
  }

  // Every instance of a test shares the database: the SQLite file in one data folder, or the PostgreSQL one.
  std::filesystem::path dataDir() const { return folder_.path() / "server"; }
  std::optional<std::string> databaseUrl() const {
    return database_ ? std::optional<std::string>(database_->url()) : std::nullopt;
  }

  // Static and given its server, so that a test can talk to any instance; the overload below goes
  // to the fixture's own. The headers come by value because the token is added to them, and an
  // empty token adds no Authorization header at all. A method other than GET and PATCH is sent as
  // POST.
  static Answer send(const testing_support::ServerProcess& server, const std::string& method, const std::string& path,
                     const std::string& body, const std::string& token, httplib::Headers headers = {},
                     const char* type = "application/json") {
    httplib::Client http = server.client();
    if (!token.empty()) headers.emplace("Authorization", "Bearer " + token);
    httplib::Result result = method == "GET"     ? http.Get(path.c_str(), headers)
                             : method == "PATCH" ? http.Patch(path.c_str(), headers, body, type)
                                                 : http.Post(path.c_str(), headers, body, type);
    // No HTTP answer at all, such as a refused connection or a timeout, becomes -1, which equals
    // no status a test expects.
    if (!result) return {-1, {}};
    // The last argument turns parse exceptions off, so an answer that is not JSON still gives its
    // status.
    return {result->status, json::parse(result->body, nullptr, false)};
  }
  Answer send(const std::string& method, const std::string& path, const std::string& body = {},
              const std::string& token = {}) {
    return send(*server_, method, path, body, token);
  }

  std::string newPlayer(const std::string& name) {
    const Answer answer = send("POST", "/api/v1/players", json{{"name", name}}.dump());
    EXPECT_EQ(answer.status, 201) << answer.body;
    return answer.body.value("token", "");
  }
  static json ticket(const testing_support::ServerProcess& server, const std::string& token, const char* difficulty,
                     int level) {
    const Answer answer = send(server, "POST", "/api/v1/matches",
                               json{{"difficulty", difficulty}, {"level", level}, {"control", "swipe"}}.dump(), token);
    // ASSERT_EQ needs a function that returns void, so a refused ticket is noted as a failure here
    // and the test goes on with the error's body.
    EXPECT_EQ(answer.status, 201) << answer.body;
    return answer.body;
  }
  json ticket(const std::string& token, const char* difficulty = "Easy", int level = 1) {
    return ticket(*server_, token, difficulty, level);
  }
  // The claimed score is a parameter apart from the replay, so a test can claim one the replay
  // does not reach. Of the ticket only the match id is read, so a made-up object with a "match"
  // will do.
  Answer submit(const std::string& token, const json& ticket, const std::string& replay, long long score) {
    return send(*server_, "POST", "/api/v1/matches/" + ticket.value("match", "") + "/replay", replay, token,
                {{"X-Cuptoss-Score", std::to_string(score)}}, "text/plain");
  }
  // The name becomes the recording's folder, which holds its script, replay and trace, so two
  // recordings of one test need different names, above all when they run at the same time.
  testing_support::RecordedMatch play(const std::string& name, const json& ticket) {
    return testing_support::recordMatch(folder_.path() / name,
                                        ticket.value("difficulty", "") + ":" + std::to_string(ticket.value("level", 0)),
                                        ticket.value("seed", 0LL));
  }

  // Members are destroyed in reverse order: the server goes first, then the database it uses, then
  // the folder that holds its data.
  testing_support::TempFolder folder_;
  std::optional<testing_support::PostgresDatabase> database_;
  std::optional<testing_support::ServerProcess> server_;
};

std::string board() { return "/api/v1/boards/cuptoss_leader_board"; }

// The replay with the lift of its last scoring throw moved off the table:
// the lift is the last one up to the player's throw before the last landing
// on a cup (100 is none).
std::string withTheLastHitMissed(const testing_support::RecordedMatch& match) {
  std::istringstream trace(match.trace);
  std::string line;
  long long throwFrame = 0, hitThrowFrame = 0;
  while (std::getline(trace, line)) {
    if (line.ends_with(" match throw Player")) throwFrame = std::stoll(line);
    // A landing on a cup remembers the latest player's throw, and a later miss leaves it alone.
    // Say the player throws at frame 75 and a cup is hit at 100, then throws at 135 and the
    // landing at 160 is 100, none: hitThrowFrame ends as 75.
    if (line.find(" match land ") != std::string::npos && !line.ends_with(" land 100")) hitThrowFrame = throwFrame;
  }
  std::istringstream events(match.replay);
  std::string lift;
  // The digit test has to come before stoll, which throws on a line that does not begin with a
  // number. Later matches overwrite earlier ones, so the lift kept is the last at or before the
  // throw's frame.
  while (std::getline(events, line))
    if (line.find(" up ") != std::string::npos && std::isdigit(static_cast<unsigned char>(line[0])) &&
        std::stoll(line) <= hitThrowFrame)
      lift = line;
  // The newlines on both sides make it match a whole line: without them "75 up 515 1296" would
  // also be found inside "175 up 515 1296".
  const auto at = match.replay.find("\n" + lift + "\n");
  if (lift.empty() || at == std::string::npos) return match.replay;
  // Skips the newline that was matched and keeps the event's frame, so "75 up 515 1296" becomes
  // "75 up 100 1296" and the rest of the replay stays as it was.
  return std::string(match.replay).replace(at + 1, lift.size(), lift.substr(0, lift.find(' ')) + " up 100 1296");
}

// The replay cut off before its first lift, so the player never throws and
// the clock runs past the recorded frames.
std::string cutBeforeTheFirstThrow(const std::string& replay) {
  const auto lift = replay.find(" up ");
  // Goes back from the lift to the newline before it and keeps that newline. With the lines "74
  // move 520 1152" and "75 up 515 1296", the first is the last one kept.
  return replay.substr(0, replay.rfind('\n', lift) + 1);
}

TEST_P(ServerApiTest, APlayedMatchGoesOnTheBoardWithItsRankAndItsTicketCountsOnce) {
  const std::string ann = newPlayer("Ann"), bob = newPlayer("Bob");
  const json annTicket = ticket(ann), bobTicket = ticket(bob);
  const auto annMatch = play("ann", annTicket), bobMatch = play("bob", bobTicket);
  // A recording whose program failed has score 0, and one whose trace shows no score has -1;
  // either stops the test here instead of failing later in a less clear way.
  ASSERT_GT(annMatch.score, 0);
  ASSERT_GT(bobMatch.score, 0);

  const Answer annAnswer = submit(ann, annTicket, annMatch.replay, annMatch.score);
  EXPECT_EQ(annAnswer.status, 200) << annAnswer.body;
  EXPECT_EQ(annAnswer.body,
            (json{{"accepted", true}, {"score", annMatch.score}, {"rank", 1}, {"board", "cuptoss_leader_board"}}));
  const Answer bobAnswer = submit(bob, bobTicket, bobMatch.replay, bobMatch.score);
  // Either player may score higher, so the expected rank is worked out from the two scores. Bob
  // comes second in time, yet an equal score gives him rank 1 as well.
  EXPECT_EQ(bobAnswer.body.value("rank", 0), bobMatch.score >= annMatch.score ? 1 : 2) << bobAnswer.body;

  // The same replay again gets the same answer; another one is refused.
  const Answer again = submit(ann, annTicket, annMatch.replay, annMatch.score);
  EXPECT_EQ(again.status, annAnswer.status);
  // The whole body is compared, rank included. If Bob has passed Ann by now her place on the board
  // is 2, but the resend must still say 1: it repeats the first verdict and does not rank her
  // anew.
  EXPECT_EQ(again.body, annAnswer.body);
  const Answer other = submit(ann, annTicket, bobMatch.replay, bobMatch.score);
  EXPECT_EQ(other.status, 409) << other.body;
  EXPECT_FALSE(other.body.value("accepted", true));

  const Answer rows = send("GET", board() + "?window=day");
  ASSERT_EQ(rows.status, 200) << rows.body;
  ASSERT_EQ(rows.body.size(), 2u) << rows.body;
  // Best first; an equal score shares the rank.
  EXPECT_GE(rows.body[0].value("score", 0LL), rows.body[1].value("score", 0LL));
  // With equal scores the order of the two rows is not given, so Ann's row is found by its name.
  const bool annFirst = rows.body[0].value("name", "") == "Ann";
  const json& annRow = rows.body[annFirst ? 0 : 1];
  const json& bobRow = rows.body[annFirst ? 1 : 0];
  EXPECT_EQ(annRow.value("name", ""), "Ann");
  EXPECT_EQ(annRow.value("score", 0LL), annMatch.score);
  EXPECT_EQ(annRow.value("rank", 0), annMatch.score >= bobMatch.score ? 1 : 2);
  EXPECT_EQ(annRow.value("replay", ""), annTicket.value("match", ""));
  EXPECT_EQ(bobRow.value("name", ""), "Bob");
  EXPECT_EQ(bobRow.value("score", 0LL), bobMatch.score);
  EXPECT_EQ(bobRow.value("rank", 0), bobMatch.score >= annMatch.score ? 1 : 2);
  // A page of one row around Bob has to be Bob's own row, whether he is first or second.
  EXPECT_EQ(send("GET", board() + "?limit=1&around=me", {}, bob).body[0].value("name", ""), "Bob");

  httplib::Client http = server_->client();
  // A plain client, because send() would parse the answer as JSON and the replay is text that must
  // come back byte for byte.
  const auto replay = http.Get(("/api/v1/replays/" + annTicket.value("match", "")).c_str());
  ASSERT_TRUE(replay);
  EXPECT_EQ(replay->body, annMatch.replay);
}

TEST_P(ServerApiTest, ARefusedReplaySaysWhy) {
  const std::string ann = newPlayer("Ann");
  const json first = ticket(ann);
  const auto recorded = play("first", first);
  ASSERT_GT(recorded.score, 0);
  ASSERT_EQ(submit(ann, first, recorded.replay, recorded.score).status, 200);

  // Changes the first occurrence only, on a copy. When the text is not found the replay comes back
  // unchanged, and the case then fails, as it expects a refusal.
  const auto replace = [](std::string text, const std::string& from, const std::string& to) {
    const auto at = text.find(from);
    return at == std::string::npos ? text : text.replace(at, from.size(), to);
  };
  // A replay recorded for its own ticket, changed; or the first one, whose seed is not the new ticket's.
  struct Case {
    const char* name;
    std::function<std::pair<std::string, long long>(const testing_support::RecordedMatch& own)> replay;
    const char* reason;
    const char* otherReason = nullptr;  // when the changed run may go either way
  };
  // Apart from the last case the claim is the recorded score, so the changed replay is what gets
  // refused. The version case puts "0.0." in front of whatever version the file names, so it need
  // not be edited when the game's version changes.
  const Case cases[] = {
      {"one input event changed", [&](const auto& own) { return std::pair(withTheLastHitMissed(own), own.score); },
       "the claimed score is not the score the replay reaches", "the replay's match does not reach its end"},
      {"another seed", [&](const auto&) { return std::pair(recorded.replay, recorded.score); },
       "the replay's seed is not the ticket's"},
      {"a player-model flag",
       [&](const auto& own) { return std::pair(replace(own.replay, "\nflags", "\nflags --autoplay 0.9"), own.score); },
       "a player model played the match"},
      {"another game version",
       [&](const auto& own) { return std::pair(replace(own.replay, " game ", " game 0.0."), own.score); },
       "the replay was recorded by another game version"},
      {"a truncated file", [&](const auto& own) { return std::pair(cutBeforeTheFirstThrow(own.replay), own.score); },
       "the replay's match does not reach its end"},
      {"a claimed score off by one", [&](const auto& own) { return std::pair(own.replay, own.score + 1); },
       "the claimed score is not the score the replay reaches"},
  };
  // Each case's match is recorded for its own ticket, all at once.
  std::vector<json> tickets;
  std::vector<std::future<testing_support::RecordedMatch>> matches;
  for (const Case& c : cases) {
    tickets.push_back(ticket(ann));
    // The ticket is copied into the lambda because a later push_back may move the vector's
    // elements while the recording still runs. The case can be held by reference, as the array
    // does not move and outlives the futures. The case's name serves as the folder, so the names
    // must differ.
    matches.push_back(std::async(std::launch::async, [this, &c, own = tickets.back()] { return play(c.name, own); }));
  }
  for (std::size_t index = 0; index < std::size(cases); ++index) {
    const Case& c = cases[index];
    const json& own = tickets[index];
    const auto [replay, score] = c.replay(matches[index].get());
    const Answer answer = submit(ann, own, replay, score);
    EXPECT_EQ(answer.status, 422) << c.name << ": " << answer.body;
    EXPECT_FALSE(answer.body.value("accepted", true)) << c.name;
    const std::string reason = answer.body.value("reason", "");
    // The beginning is compared, not the whole, so a reason may go on with details such as the two
    // scores.
    EXPECT_TRUE(reason.starts_with(c.reason) || (c.otherReason && reason.starts_with(c.otherReason)))
        << c.name << ": " << answer.body;
  }

  // A ticket of an instance that lets tickets live no time at all, on the same database.
  testing_support::ServerProcess hasty(dataDir(), databaseUrl(), {"--ticket-seconds", "0"});
  const json stale = ticket(hasty, ann, "Easy", 1);
  // Waits out more than a full second, so that the ticket is past its time even if times are kept
  // in whole seconds.
  std::this_thread::sleep_for(std::chrono::milliseconds(1100));
  // Sent to the fixture's server, which was started without the short ticket life: the expiry must
  // therefore come with the ticket and not from the flags of the instance that gets the replay.
  // The replay is also for another seed, so the expiry has to be found first.
  const Answer expired = submit(ann, stale, recorded.replay, recorded.score);
  EXPECT_EQ(expired.status, 422) << expired.body;
  EXPECT_EQ(expired.body.value("reason", ""), "the match's ticket has expired");

  // None of them reached the board.
  const Answer rows = send("GET", board());
  ASSERT_EQ(rows.body.size(), 1u) << rows.body;
  EXPECT_EQ(rows.body[0].value("score", 0LL), recorded.score);
}

TEST_P(ServerApiTest, ABadNameIsRefusedAndSaysWhy) {
  // The good name comes first on purpose: it renames Ann, and any bad name that got through by
  // PATCH afterwards would replace it and show in the last check. POST makes a new player and
  // leaves Ann alone.
  const struct {
    std::string name;
    const char* reason;  // empty for a good name
  } cases[] = {
      {"Zoë O'Neil-Smith_2.", ""},
      {"", "a name is 1 to 24 characters long"},
      {std::string(25, 'a'), "a name is 1 to 24 characters long"},
      {"Ann\u200b", "a name holds letters, digits, spaces and _-.' only, not U+200B"},
      {"tab\tname", "a name holds letters, digits, spaces and _-.' only, not U+0009"},
      {" Ann", "a name does not begin or end with a space"},
  };
  const std::string token = newPlayer("Ann");
  for (const auto& c : cases) {
    for (const char* method : {"POST", "PATCH"}) {
      const Answer answer = send(method, method == std::string("POST") ? "/api/v1/players" : "/api/v1/players/me",
                                 json{{"name", c.name}}.dump(), token);
      if (*c.reason == '\0') {
        EXPECT_EQ(answer.status, method == std::string("POST") ? 201 : 200) << c.name << answer.body;
      } else {
        EXPECT_EQ(answer.status, 422) << c.name;
        EXPECT_EQ(answer.body.value("error", ""), c.reason) << c.name;
      }
    }
  }
  EXPECT_EQ(send("PATCH", "/api/v1/players/me", json{{"name", "Eve"}}.dump(), "0123").status, 401);
  EXPECT_EQ(send("GET", "/api/v1/players/me", {}, token).body.value("name", ""), "Zoë O'Neil-Smith_2.");
}

TEST_P(ServerApiTest, TheDailyChallengeIsTheSameForAllAndOneTicketADay) {
  const std::string ann = newPlayer("Ann"), bob = newPlayer("Bob");
  const Answer today = send("GET", "/api/v1/daily");
  ASSERT_EQ(today.status, 200);
  EXPECT_EQ(send("GET", "/api/v1/daily", {}, bob).body, today.body);
  const std::string daily = json{{"daily", true}, {"control", "bars"}}.dump();
  for (const std::string& token : {ann, bob}) {
    const Answer ticket = send("POST", "/api/v1/matches", daily, token);
    ASSERT_EQ(ticket.status, 201) << ticket.body;
    // The two defaults differ, 0 against 1, so a seed missing from both answers fails instead of
    // matching. The level below is compared in the same way.
    EXPECT_EQ(ticket.body.value("seed", 0LL), today.body.value("seed", 1LL));
    EXPECT_EQ(ticket.body.value("level", 0), today.body.value("level", 1));
    EXPECT_EQ(ticket.body.value("board", ""), "daily");
    // The day's ticket is used up by taking it: no replay has been sent for it, and the second
    // request is still refused.
    EXPECT_EQ(send("POST", "/api/v1/matches", daily, token).status, 409);
  }
  EXPECT_EQ(send("GET", "/api/v1/boards/daily").body, json::array());
}

TEST_P(ServerApiTest, AHostileRequestGetsAClearAnswerAndChangesNothing) {
  const std::string ann = newPlayer("Ann"), eve = newPlayer("Eve");
  const json annTicket = ticket(ann);
  // The status tells the kinds apart: 400 for a body or query that cannot be taken as a request,
  // 422 for one that is understood but not allowed, 413 for size. The name of 5000 letters gets
  // 413 and not the 422 of a name over 24, so the body's size is judged before its content.
  const struct {
    const char* method;
    std::string path;
    std::string body;
    std::string token;
    int status;
  } cases[] = {
      {"POST", "/api/v1/players", "{\"name\": ", "", 400},
      {"POST", "/api/v1/players", "[\"Ann\"]", "", 400},
      {"POST", "/api/v1/players", json{{"name", std::string(5000, 'a')}}.dump(), "", 413},
      {"POST", "/api/v1/players", json{{"name", 7}}.dump(), "", 422},
      {"POST", "/api/v1/matches", json{{"daily", "yes"}, {"control", "swipe"}}.dump(), ann, 422},
      {"POST", "/api/v1/matches", json{{"difficulty", "Easy"}, {"level", 9}, {"control", "swipe"}}.dump(), ann, 422},
      {"POST", "/api/v1/matches", json{{"difficulty", "Easy"}, {"level", 1}, {"control", "swipe"}}.dump(), "", 401},
      {"GET", board() + "?window=year", "", "", 400},
      {"GET", board() + "?limit=100000", "", "", 400},
      {"GET", "/api/v1/boards/nothing", "", "", 404},
      {"GET", "/api/v1/replays/0123456789abcdef", "", "", 404},
      {"GET", "/api/v1/../../etc/passwd", "", "", 404},
  };
  for (const auto& c : cases) {
    const Answer answer = send(c.method, c.path, c.body, c.token);
    EXPECT_EQ(answer.status, c.status) << c.method << " " << c.path << " " << c.body.substr(0, 40);
  }
  // Another player's ticket, no ticket, a score that is no number, a replay over the cap, and bytes that are
  // not text.
  EXPECT_EQ(submit(eve, annTicket, "cuptoss replay 1\n", 1).status, 403);
  EXPECT_EQ(submit(ann, json{{"match", "0123456789abcdef"}}, "cuptoss replay 1\n", 1).status, 404);
  EXPECT_EQ(submit(ann, annTicket, "cuptoss replay 1\n", -1).status, 400);
  // 3u << 20 is 3 MiB, 3145728 bytes.
  EXPECT_EQ(submit(ann, annTicket, std::string(3u << 20, '1'), 1).status, 413);
  // The same ticket again after the refusals above: a 422 about the content shows that they did
  // not use it up.
  const Answer binary = submit(ann, annTicket, std::string("cuptoss replay 1\n\x01\xff"), 1);
  EXPECT_EQ(binary.status, 422);
  EXPECT_TRUE(binary.body.value("reason", "").starts_with("the replay is not a replay file")) << binary.body;
  EXPECT_EQ(send("GET", board()).body, json::array());
}

TEST_P(ServerApiTest, WithItsCheckersGoneTheServerAnswersBusyAtOnceAndGoesOn) {
  const std::string ann = newPlayer("Ann");
  int killed = 0;
  // kill returns 0 when the signal could be sent, so a checker that had already gone is not
  // counted and the next line fails.
  for (const pid_t checker : server_->checkers()) killed += kill(checker, SIGKILL) == 0 ? 1 : 0;
  ASSERT_EQ(killed, 2) << "the test server runs two checkers";
  // The first asks a lost checker; the next find none left, and do not wait for one.
  httplib::Client http = server_->client();
  // Turns a server that waits for a lost checker into a failed attempt instead of a hanging test.
  http.set_read_timeout(10);
  for (int attempt = 0; attempt < 3; ++attempt) {
    // A new ticket for every attempt, so that no answer can come from what an earlier attempt left
    // behind. Taking it also shows that tickets are still given out without checkers.
    const auto answer = http.Post(("/api/v1/matches/" + ticket(ann).value("match", "") + "/replay").c_str(),
                                  {{"Authorization", "Bearer " + ann}, {"X-Cuptoss-Score", "1"}}, "cuptoss replay 1\n",
                                  "text/plain");
    ASSERT_TRUE(answer) << "attempt " << attempt;
    EXPECT_EQ(answer->status, 503) << answer->body;
  }
  EXPECT_EQ(send("GET", "/healthz").status, 200);
}

TEST_P(ServerApiTest, AStoredReplayOutlivesItsInstanceAndAnotherChecksItOnce) {
  server_.reset();  // so that only the instance under test claims replays at first
  // An instance that checks nothing (its checkers are stopped), answers soon and holds a claim for a second.
  testing_support::ServerProcess doomed(dataDir(), databaseUrl(), {"--verdict-wait", "300", "--claim-seconds", "1"});
  const std::vector<pid_t> stopped = doomed.checkers();
  // Stopped, not killed: the checkers still exist, so the server hands the replay over and gets no
  // verdict. That is what makes it answer 202 here, where lost checkers give 503.
  for (const pid_t checker : stopped) kill(checker, SIGSTOP);
  const Answer player = send(doomed, "POST", "/api/v1/players", json{{"name", "Ann"}}.dump(), {});
  const std::string ann = player.body.value("token", "");
  const json annTicket = ticket(doomed, ann, "Easy", 1);
  const auto match = play("ann", annTicket);
  const std::string id = annTicket.value("match", "");
  const auto sendTo = [&](const testing_support::ServerProcess& server, const std::string& replay) {
    return send(server, "POST", "/api/v1/matches/" + id + "/replay", replay, ann,
                {{"X-Cuptoss-Score", std::to_string(match.score)}}, "text/plain");
  };

  const Answer queued = sendTo(doomed, match.replay);
  EXPECT_EQ(queued.status, 202) << queued.body;
  EXPECT_EQ(queued.body, (json{{"submission", id}}));
  EXPECT_EQ(send(doomed, "GET", "/api/v1/submissions/" + id, {}, ann).status, 202);
  // The newlines around the line keep a depth of 10 from passing for 1.
  EXPECT_NE(doomed.client().Get("/metrics")->body.find("\ncuptoss_queue_depth 1\n"), std::string::npos);
  // One more newline makes the bytes differ, which is enough to count as another replay. The same
  // bytes are sent again at the end, and get the verdict.
  EXPECT_EQ(sendTo(doomed, match.replay + "\n").status, 409) << "a second replay for a queued match";
  // SIGKILL leaves the instance no chance to give its claim back, so the replay stays claimed by a
  // dead process until the claim runs out.
  kill(doomed.pid(), SIGKILL);
  doomed.stop();
  // A stopped process does nothing about its parent's end, but SIGKILL ends it even while it is
  // stopped.
  for (const pid_t checker : stopped) kill(checker, SIGKILL);

  // Another instance takes it up once the dead one's claim runs out.
  server_.emplace(dataDir(), databaseUrl());
  Answer verdict = send("GET", "/api/v1/submissions/" + id, {}, ann);
  // Up to 300 polls 100 ms apart, so about 30 seconds for the claim to run out and the replay to
  // be played through.
  for (int poll = 0; poll < 300 && verdict.status != 200; ++poll) {
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    verdict = send("GET", "/api/v1/submissions/" + id, {}, ann);
  }
  EXPECT_EQ(verdict.status, 200) << verdict.body;
  EXPECT_EQ(verdict.body.value("score", -1LL), match.score) << verdict.body;
  const Answer resent = sendTo(*server_, match.replay);
  EXPECT_EQ(resent.status, 200);
  EXPECT_EQ(resent.body, verdict.body);
  EXPECT_EQ(send("GET", board()).body.size(), 1u);
  // A ticket taken but with no replay sent is unknown here, which differs from the 202 of a queued
  // one.
  EXPECT_EQ(send("GET", "/api/v1/submissions/" + ticket(ann).value("match", ""), {}, ann).status, 404);
}

TEST_P(ServerApiTest, TheMetricsCountWhatWasServedAndTheLogHasALineForEachRequestAndNoToken) {
  const std::string ann = newPlayer("Ann");
  const json annTicket = ticket(ann);
  EXPECT_EQ(submit(ann, annTicket, std::string("cuptoss replay 1\n\x01"), 1).status, 422);
  EXPECT_EQ(send("GET", board()).status, 200);
  // The newline at the path's end is there for the log check below: it has to be written as \x0a,
  // or one request would make two lines.
  EXPECT_EQ(send("GET", "/api/v1/boards/nothing\n").status, 404);
  EXPECT_EQ(send("GET", "/api/v9/nothing").status, 404);
  // Routes are counted by their pattern, not their path, so the board read and the unknown board
  // add up to 2 under one route although one was answered 200 and the other 404.
  const std::vector<std::string> expected = {
      "cuptoss_requests_total{route=\"/api/v1/players\",status=\"201\"} 1",
      "cuptoss_requests_total{route=\"/api/v1/matches/{id}/replay\",status=\"422\"} 1",
      "cuptoss_requests_total{route=\"/api/other\",status=\"404\"} 1",
      "cuptoss_request_seconds_count{route=\"/api/v1/boards/{id}\"} 2",
      "cuptoss_checks_total{verdict=\"refused\"} 1",
      "cuptoss_refusals_total{reason=\"the replay is not a replay file\"} 1",
      "cuptoss_queue_depth 0",
      "cuptoss_pool_size 10"};
  // A request is counted once its answer is written, which its client may read first.
  std::string metrics;
  // Counted because a scrape is a request too and gets its own line in the log.
  std::size_t scrapes = 0;
  // Points at the first expected line that the last scrape lacks, or at the end when all are
  // there.
  const auto missing = [&] {
    return std::find_if(expected.begin(), expected.end(),
                        [&](const std::string& line) { return metrics.find("\n" + line + "\n") == std::string::npos; });
  };
  // The empty text forces the first scrape. After that it tries again while a line is missing, at
  // most 50 times with 20 ms between, so for about a second.
  for (int scrape = 0; scrape < 50 && (metrics.empty() || missing() != expected.end()); ++scrape) {
    if (scrape > 0) std::this_thread::sleep_for(std::chrono::milliseconds(20));
    const auto answer = server_->client().Get("/metrics");
    ++scrapes;
    ASSERT_TRUE(answer);
    EXPECT_EQ(answer->status, 200);
    metrics = answer->body;
  }
  // Dereferencing missing() is sound in the message because it is evaluated only when the check
  // fails, and then it is not the end.
  EXPECT_EQ(missing(), expected.end()) << *missing() << "\n" << metrics;

  server_->stop();
  std::istringstream log(server_->output());
  std::vector<std::string> lines;
  for (std::string line; std::getline(log, line);) lines.push_back(line);
  // The 6 are the sign-up, the ticket, the replay, the two board requests and the unknown path.
  ASSERT_EQ(lines.size(), 6 + scrapes) << server_->output();
  // A line is written once its answer is, so the lines of quick requests may come in another order.
  for (const char* logged : {" 127.0.0.1 POST /api/v1/players 201 ", " GET /api/v1/boards/nothing\\x0a 404 "})
    EXPECT_EQ(std::count_if(lines.begin(), lines.end(),
                            [&](const std::string& line) { return line.find(logged) != std::string::npos; }),
              1)
        << logged;
  for (const std::string& line : lines) EXPECT_TRUE(line.ends_with("ms")) << line;
  // The token went out in the sign-up's answer and came in with the ticket and replay requests, so
  // a log that held headers or bodies would show it.
  EXPECT_EQ(server_->output().find(ann), std::string::npos) << "the token";
}

TEST_P(ServerApiTest, AnUploadCutHalfWayCountsForNothingAndItsResendCountsOnce) {
  const std::string ann = newPlayer("Ann");
  const json annTicket = ticket(ann);
  const auto match = play("ann", annTicket);
  // Half the replay, then the connection goes, as a dropped network leaves it.
  const std::string request = "POST /api/v1/matches/" + annTicket.value("match", "") +
                              "/replay HTTP/1.1\r\nHost: 127.0.0.1\r\nAuthorization: Bearer " + ann +
                              "\r\nX-Cuptoss-Score: " + std::to_string(match.score) +
                              "\r\nContent-Type: text/plain\r\nContent-Length: " + std::to_string(match.replay.size()) +
                              "\r\n\r\n" + match.replay.substr(0, match.replay.size() / 2);
  // A raw socket, because an HTTP client would send the body it announces. This request announces
  // the whole replay's length and sends half: for 10000 bytes announced, 5000 follow, and the
  // server can tell that the rest is missing.
  const int cut = socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_port = htons(static_cast<std::uint16_t>(server_->port()));
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  ASSERT_EQ(connect(cut, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
  ASSERT_EQ(write(cut, request.data(), request.size()), static_cast<ssize_t>(request.size()));
  close(cut);
  // 404 and not 202: nothing was queued from the half that arrived.
  EXPECT_EQ(send("GET", "/api/v1/submissions/" + annTicket.value("match", ""), {}, ann).status, 404);

  // The first round shows that the cut upload did not use the ticket up, the second that sending
  // once more changes nothing.
  for (int resend = 0; resend < 2; ++resend) {
    const Answer answer = submit(ann, annTicket, match.replay, match.score);
    EXPECT_EQ(answer.status, 200) << answer.body;
    EXPECT_EQ(answer.body.value("score", -1LL), match.score);
  }
  EXPECT_EQ(send("GET", board()).body.size(), 1u);
}

TEST(SlowDatabaseTest, RequestsOnALockedTableTimeOutWith503InsteadOfPilingUp) {
  testing_support::TempFolder folder;
  const testing_support::PostgresDatabase database;
  testing_support::ServerProcess server(folder.path() / "server", database.url(), {"--query-timeout", "300"});
  httplib::Client http = server.client();
  // Signed up before the table is locked, as the sign-up itself needs the players table.
  const auto player = http.Post("/api/v1/players", json{{"name", "Ann"}}.dump(), "application/json");
  ASSERT_TRUE(player);
  const httplib::Headers bearer = {{"Authorization", "Bearer " + json::parse(player->body).value("token", "")}};

  // Twice as many requests as the server has threads, all on a table another client holds.
  auto holder = std::make_unique<server::PostgresConnection>(database.url());
  holder->begin(server::SqlConnection::Lock::Write);
  // ACCESS EXCLUSIVE is the mode that blocks plain reads as well. It lasts until the transaction
  // ends, hence the begin before it.
  holder->run("LOCK TABLE players IN ACCESS EXCLUSIVE MODE", {});
  constexpr int kRequests = 16;
  std::vector<std::future<int>> answers;
  answers.reserve(kRequests);
  for (int request = 0; request < kRequests; ++request)
    answers.push_back(std::async(std::launch::async, [&] {
      // A client for each request, so that they are sent side by side and do not wait for one
      // another on one connection.
      httplib::Client client = server.client();
      client.set_read_timeout(5);  // far longer than the server waits for the database
      const auto answer = client.Get("/api/v1/players/me", bearer);
      return answer ? answer->status : -1;
    }));
  // A -1 here would mean that the client gave up after its 5 seconds before the server answered.
  for (auto& answer : answers) EXPECT_EQ(answer.get(), 503);
  // Closing the connection ends its open transaction, and PostgreSQL releases the lock with it.
  // The request below then has to succeed, so the timeouts must not have left the server stuck.
  holder.reset();

  const auto me = http.Get("/api/v1/players/me", bearer);
  ASSERT_TRUE(me);
  EXPECT_EQ(me->status, 200);
}

TEST_P(ServerApiTest, WritesOverTheRateAreRefusedOnEveryInstance) {
  // Two instances on one database share the count.
  const std::vector<std::string> strict = {"--writes-per-minute", "3"};
  testing_support::ServerProcess one(dataDir(), databaseUrl(), strict), two(dataDir(), databaseUrl(), strict);
  const std::string body = json{{"name", "Ann"}}.dump();
  EXPECT_EQ(send(one, "POST", "/api/v1/players", body, {}).status, 201);
  EXPECT_EQ(send(two, "POST", "/api/v1/players", body, {}).status, 201);
  EXPECT_EQ(send(one, "POST", "/api/v1/players", body, {}).status, 201);
  // Over the limit only if both count together: this instance has served a single write, but with
  // the other's two the three of the minute are used up.
  EXPECT_EQ(send(two, "POST", "/api/v1/players", body, {}).status, 429);
  EXPECT_EQ(send(one, "GET", "/healthz", {}, {}).status, 200);
}

TEST_P(ServerApiTest, ABoardPageIsKeptForAllButTheScoresSettledHereShowAtOnce) {
  server_.reset();  // so that the instance under test settles the replay
  // The vector is spelled out because emplace cannot deduce a type from a braced list.
  server_.emplace(dataDir(), databaseUrl(), std::vector<std::string>{"--board-cache", "60000"});
  const std::string ann = newPlayer("Ann");
  const json annTicket = ticket(ann);
  const auto match = play("ann", annTicket);
  // More than a check: this read puts an empty page in the cache, so Ann's row below can show only
  // if settling her replay renews the page.
  EXPECT_EQ(send("GET", board()).body, json::array());
  EXPECT_EQ(submit(ann, annTicket, match.replay, match.score).status, 200);
  const auto names = [this](const std::string& path, const std::string& token = {}) {
    std::vector<std::string> listed;
    for (const json& row : send("GET", path, {}, token).body) listed.push_back(row.value("name", ""));
    return listed;
  };
  EXPECT_EQ(names(board()), std::vector<std::string>{"Ann"});
  // A rename settles no score: the page everybody reads keeps the old name, the player's own the new.
  EXPECT_EQ(send("PATCH", "/api/v1/players/me", json{{"name", "Anna"}}.dump(), ann).status, 200);
  EXPECT_EQ(names(board()), std::vector<std::string>{"Ann"});
  EXPECT_EQ(names(board() + "?around=me", ann), std::vector<std::string>{"Anna"});

  // The new instance starts with no kept pages, and with a cache time of 0 a rename shows in the
  // very next read.
  server_.reset();
  server_.emplace(dataDir(), databaseUrl(), std::vector<std::string>{"--board-cache", "0"});
  EXPECT_EQ(names(board()), std::vector<std::string>{"Anna"});
  EXPECT_EQ(send("PATCH", "/api/v1/players/me", json{{"name", "Annie"}}.dump(), ann).status, 200);
  EXPECT_EQ(names(board()), std::vector<std::string>{"Annie"});
}

// GoogleTest adds this name to each test's own, so it may hold only letters, digits and
// underscores.
std::string engineOf(const ::testing::TestParamInfo<Engine>& tested) {
  return testing_support::engineName(tested.param);
}

// Without this line the TEST_P tests above would be compiled but not run, as they get their engine
// from here.
INSTANTIATE_TEST_SUITE_P(BothEngines, ServerApiTest, ::testing::Values(Engine::Sqlite, Engine::Postgres), engineOf);

}  // namespace
