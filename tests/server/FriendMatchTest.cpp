// Matches by link between two players, against a real server process on
// loopback, on SQLite and on PostgreSQL alike: turns go up as pieces of
// the match's input and count only as far as the server's replay reaches.
#include <gtest/gtest.h>

#include <future>
#include <nlohmann/json.hpp>
#include <sstream>
#include <thread>

#include "server/RecordedTurns.h"
#include "server/ServerProcess.h"
#include "support/TempFolder.h"

namespace {

using nlohmann::json;
using testing_support::Engine;
using testing_support::RecordedTurn;

// The status is -1 when no HTTP answer came. A body that is not JSON becomes a discarded value
// instead of throwing.
struct Answer {
  int status = 0;
  json body;
};

// Each test starts the server itself, since some need their own flags; SetUp only prepares the
// database. startServer() has to come before any request, because the helpers use server_
// unchecked.
class FriendMatchTest : public ::testing::TestWithParam<Engine> {
 protected:
  void SetUp() override {
    if (GetParam() == Engine::Postgres) database_.emplace();
  }

  void startServer(std::vector<std::string> more = {}) {
    // Without a database URL the server gets only its folder, which is the SQLite case.
    server_.emplace(folder_.path() / "server", database_ ? std::optional<std::string>(database_->url()) : std::nullopt,
                    std::move(more));
  }

  Answer send(const std::string& method, const std::string& path, const json& body, const std::string& token) {
    return sendText(method, path, body.dump(), token);
  }
  // Takes the body as raw text, so that a test can send what is not valid JSON. Each call makes
  // its own client, so a read held on another thread does not share a connection with the requests
  // sent meanwhile.
  Answer sendText(const std::string& method, const std::string& path, const std::string& body,
                  const std::string& token) {
    httplib::Client http = server_->client();
    const httplib::Headers headers{{"Authorization", "Bearer " + token}};
    httplib::Result result = method == "GET" ? http.Get(path.c_str(), headers)
                                             : http.Post(path.c_str(), headers, body, "application/json");
    if (!result) return {-1, {}};
    return {result->status, json::parse(result->body, nullptr, false)};
  }

  // Returns the account's token, which is what later requests identify the player by, or an empty
  // string when no answer came.
  std::string newPlayer(const std::string& name) {
    httplib::Client http = server_->client();
    const auto result = http.Post("/api/v1/players", json{{"name", name}}.dump(), "application/json");
    return result ? json::parse(result->body, nullptr, false).value("token", "") : "";
  }

  // Ann's match, which Bob joins by its link (at once, or when told).
  json startMatch(bool joined = true) {
    // Each call registers a new pair and overwrites both tokens. A test that goes on using an
    // earlier match must copy them first.
    ann_ = newPlayer("Ann");
    bob_ = newPlayer("Bob");
    const Answer created = send("POST", "/api/v1/friend-matches",
                                {{"difficulty", "Easy"}, {"level", 1}, {"control", "swipe"}, {"name", "Ann"}}, ann_);
    EXPECT_EQ(created.status, 201) << created.body;
    // The body returned is the one from the creation, before the join; the tests take the match
    // id, the join link and the seed from it.
    if (joined) join(created.body);
    return created.body;
  }
  // The link has the form ID.SECRET and is split at its first dot: "abc.xyz" would post the secret
  // "xyz" to the match "abc". The join is made with bob_, so it must follow the startMatch() that
  // set that token.
  void join(const json& match) {
    const std::string link = match.value("join", "");
    const std::string id = link.substr(0, link.find('.'));
    const Answer joined = send("POST", "/api/v1/friend-matches/" + id + "/join",
                               {{"secret", link.substr(link.find('.') + 1)}, {"name", "Bob"}, {"control", "swipe"}},
                               bob_);
    EXPECT_EQ(joined.status, 200) << joined.body;
  }

  // The turns are recorded with the match's own seed and with the level startMatch() asks for;
  // with others the server's replay would not reach the same lines. Index 0 is Ann's first turn, 1
  // is Bob's, 2 is Ann's again.
  std::vector<RecordedTurn> recorded(const json& match) {
    return testing_support::recordTurns(folder_.path() / "recorded", "Easy:1", match.value("seed", 0LL));
  }

  Answer sendTurn(const std::string& id, const std::string& token, const json& turn) {
    return send("POST", "/api/v1/friend-matches/" + id + "/turns", turn, token);
  }

  // Tokens of the pair made by the latest startMatch().
  std::string ann_, bob_;
  testing_support::TempFolder folder_;
  std::optional<testing_support::PostgresDatabase> database_;
  // Declared last and so destroyed first: the server is gone before its database and its folder
  // are.
  std::optional<testing_support::ServerProcess> server_;
};

// Plays three recorded turns in order, with a held read before the first and a set of forgeries
// before the second. The real second turn comes after the forgeries, so its success shows that
// none of them moved the match on.
TEST_P(FriendMatchTest, TurnsThrownAsSentReachTheOtherSideAndForgedOnesAreRefused) {
  startServer();
  const json match = startMatch();
  const std::string id = match.value("match", "");
  const auto turns = recorded(match);
  ASSERT_GE(turns.size(), 3u);

  // Bob waits for Ann's first turn before she sends it.
  auto waited = std::async(std::launch::async,
                           [&] { return send("GET", "/api/v1/friend-matches/" + id + "?after=0", {}, bob_); });
  // Gives the read time to reach the server and be held. Had the turn come first, the read would
  // be answered from what is already there and would test no waiting.
  std::this_thread::sleep_for(std::chrono::seconds(1));
  const Answer first = sendTurn(id, ann_, turns[0].body(1));
  ASSERT_EQ(first.status, 200) << first.body;
  // The lines in the answer must equal those recorded, and Bob must receive the input exactly as
  // Ann sent it.
  EXPECT_EQ(first.body["lines"], json(turns[0].lines));
  const Answer seen = waited.get();
  ASSERT_EQ(seen.status, 200) << seen.body;
  ASSERT_EQ(seen.body["inputs"].size(), 1u) << seen.body;
  EXPECT_EQ(seen.body["inputs"][0]["input"], turns[0].input);
  EXPECT_EQ(seen.body["next"], "Two");

  // Each forgery of Bob's second turn, or of the order, is refused.
  json neverThrown = turns[1].body(2);
  std::istringstream lines(turns[1].input);
  std::string kept;
  for (std::string line; std::getline(lines, line);)
    if (line.find(" up ") == std::string::npos) kept += line + "\n";
  neverThrown["input"] = kept;
  json claimedHit = turns[1].body(2);
  // Inserted before the last line, so the turn still ends as recorded and the extra drink is the
  // one thing wrong with it.
  claimedHit["lines"].insert(claimedHit["lines"].end() - 1, "drink One");
  // All are sent while turn 2, Bob's, is due. 422 is for a turn whose input does not bear out its
  // lines, 403 for the wrong sender, and 409 for a number that is not due or a turn already
  // accepted with other input.
  const struct {
    const char* what;
    std::string token;
    json turn;
    int status;
  } forged[] = {
      {"lines with a drink the input does not reach", bob_, claimedHit, 422},
      {"an input that never lets go, sent with the thrown turn's lines", bob_, neverThrown, 422},
      {"the wrong player's turn", ann_, turns[1].body(2), 403},
      {"a turn out of order", ann_, turns[2].body(3), 409},
      {"the first turn again with another input", ann_, turns[1].body(1), 409},
  };
  for (const auto& forgery : forged) {
    const Answer refused = sendTurn(id, forgery.token, forgery.turn);
    EXPECT_EQ(refused.status, forgery.status) << forgery.what << ": " << refused.body;
    // The default is true, so an answer that lacks the field fails as well.
    EXPECT_EQ(refused.body.value("accepted", true), false) << forgery.what;
  }
  // Sending an accepted turn again unchanged gives the same answer as the first time, so a client
  // that lost the reply can simply repeat it.
  const Answer again = sendTurn(id, ann_, turns[0].body(1));
  EXPECT_EQ(again.status, 200) << again.body;
  EXPECT_EQ(again.body, first.body);

  ASSERT_EQ(sendTurn(id, bob_, turns[1].body(2)).status, 200);
  EXPECT_EQ(sendTurn(id, ann_, turns[2].body(3)).status, 200);
  const Answer read = send("GET", "/api/v1/friend-matches/" + id, {}, ann_);
  EXPECT_EQ(read.body.value("turns", 0), 3) << read.body;
  EXPECT_EQ(read.body["inputs"].size(), 3u);
}

// Two matches with separate pairs of players end in different ways: the first by the clock, the
// second by a resignation. Each player should then list exactly one match, with the same winner on
// both sides.
TEST_P(FriendMatchTest, ATurnNotTakenInTimeForfeitsAndAResignationEndsTheMatchOnBothLists) {
  startServer({"--turn-seconds", "2"});
  // The clock runs from the join: Bob joins once Ann's turn is ready to go.
  const json forfeited = startMatch(false);
  const auto turns = recorded(forfeited);
  ASSERT_FALSE(turns.empty());
  join(forfeited);
  ASSERT_EQ(sendTurn(forfeited.value("match", ""), ann_, turns[0].body(1)).status, 200);
  // Kept here because the next startMatch() replaces both tokens with those of a new pair.
  const std::string ann = ann_;
  const std::string bob = bob_;
  const json resigned = startMatch();
  ASSERT_EQ(
      send("POST", "/api/v1/friend-matches/" + resigned.value("match", "") + "/resign", json::object(), ann_).status,
      200);
  // Longer than the two-second turn, so Bob's time for turn 2 has run out when the lists are read.
  std::this_thread::sleep_for(std::chrono::seconds(3));
  // Bob, who had the second turn of the first match, forfeits it to Ann.
  for (const std::string& token : {ann, bob}) {
    const Answer listed = send("GET", "/api/v1/friend-matches", {}, token);
    ASSERT_EQ(listed.status, 200) << listed.body;
    ASSERT_EQ(listed.body.size(), 1u) << listed.body;
    EXPECT_EQ(listed.body[0]["winner"], "One") << listed.body;
    EXPECT_EQ(listed.body[0]["ending"], "forfeit") << listed.body;
  }
  for (const std::string& token : {ann_, bob_}) {
    const Answer listed = send("GET", "/api/v1/friend-matches", {}, token);
    ASSERT_EQ(listed.body.size(), 1u) << listed.body;
    // Ann made the match and is side One, so her resignation gives it to Two.
    EXPECT_EQ(listed.body[0]["winner"], "Two") << listed.body;
    EXPECT_EQ(listed.body[0]["ending"], "resigned") << listed.body;
  }
}

TEST_P(FriendMatchTest, ReadsHeldForTheNextTurnLeaveTheServerThreadsForTheRest) {
  // Two threads: one read may wait for the next turn, the next answers at once.
  startServer({"--threads", "2"});
  const json match = startMatch();
  const std::string id = match.value("match", "");
  const auto turns = recorded(match);
  ASSERT_FALSE(turns.empty());
  const std::string poll = "/api/v1/friend-matches/" + id + "?after=0";
  auto held = std::async(std::launch::async, [&] { return send("GET", poll, {}, bob_); });
  // Bob's read has to be the one held; if Ann's arrived first, hers would wait and the roles would
  // be swapped.
  std::this_thread::sleep_for(std::chrono::seconds(1));
  const Answer atOnce = send("GET", poll, {}, ann_);
  EXPECT_EQ(atOnce.status, 200) << atOnce.body;
  // Zero turns shows that the read was answered without waiting for one; the default of -1 keeps a
  // missing field from passing.
  EXPECT_EQ(atOnce.body.value("turns", -1), 0);
  // Answered while the first still waits.
  EXPECT_EQ(held.wait_for(std::chrono::seconds(0)), std::future_status::timeout);
  // Posting the turn also needs a free thread while the read is held, and it is what releases that
  // read.
  ASSERT_EQ(sendTurn(id, ann_, turns[0].body(1)).status, 200);
  EXPECT_EQ(held.get().body.value("turns", -1), 1);
}

// Each body is sent as turn 1 by Ann, whose turn it is, so a refusal comes from the content and
// not from the order or the sender.
TEST_P(FriendMatchTest, AHostileTurnGetsAClearAnswerAndChangesNothing) {
  startServer();
  const std::string id = startMatch().value("match", "");
  const auto turn = [](std::int64_t frames, const std::string& input, const json& lines) {
    return json{{"turn", 1}, {"frames", frames}, {"input", input}, {"lines", lines}}.dump();
  };
  // A plausible last line for Ann's turn, shared by the cases that test something else.
  const json handOver = json::array({"turn Two"});
  // 400 is for a body that cannot be read as a turn, 422 for one that is well formed but whose
  // input or lines do not hold, and 413 for one too large. The \x01 byte is escaped when the JSON
  // is written, so that body still parses and the byte arrives inside the input.
  const struct {
    const char* what;
    std::string body;
    int status;
  } hostile[] = {
      {"no JSON", "{\"turn\": 1,", 400},
      {"no input", json{{"turn", 1}, {"frames", 401}}.dump(), 400},
      {"no frame", turn(0, "", handOver), 400},
      {"bytes that are no text", turn(401, "70 down 1 1\x01\n", handOver), 422},
      {"input past its frames", turn(401, "999 down 1 1\n", handOver), 422},
      {"lines without a hand-over", turn(401, "70 down 1 1\n", json::array({"aim swipe"})), 422},
      {"a line that is no input", turn(401, "70 jump\n", handOver), 422},
      {"input over its cap", turn(401, std::string(300 * 1024, '#'), handOver), 413},
  };
  for (const auto& request : hostile) {
    const Answer refused = sendText("POST", "/api/v1/friend-matches/" + id + "/turns", request.body, ann_);
    EXPECT_EQ(refused.status, request.status) << request.what << ": " << refused.body;
  }
  // After all the refusals the match must still count no turn.
  EXPECT_EQ(send("GET", "/api/v1/friend-matches/" + id, {}, ann_).body.value("turns", -1), 0);
}

TEST_P(FriendMatchTest, AMatchsWholeReplayIsForItsTwoPlayersOnceItIsOver) {
  startServer();
  const json match = startMatch();
  const std::string id = match.value("match", "");
  const auto turns = recorded(match);
  ASSERT_FALSE(turns.empty());
  ASSERT_EQ(sendTurn(id, ann_, turns[0].body(1)).status, 200);
  // A second match that nobody joins and that ends before a throw, for the case of a finished
  // match with nothing to replay.
  const Answer unplayed = send("POST", "/api/v1/friend-matches",
                               {{"difficulty", "Easy"}, {"level", 1}, {"control", "bars"}, {"name", "Ann"}}, ann_);
  const std::string early = unplayed.body.value("match", "");
  ASSERT_EQ(send("POST", "/api/v1/friend-matches/" + early + "/resign", json::object(), ann_).status, 200);
  const auto replayOf = [this](const std::string& of, const std::string& token) {
    return sendText("GET", "/api/v1/friend-matches/" + of + "/replay", {}, token);
  };
  // These run before Bob resigns, as the first case needs a running match. Cy gets 403 and not 409
  // for that same match, so an outsider is not told that it is still going on.
  const struct {
    const char* what;
    std::string match;
    std::string token;
    int status;
  } refused[] = {
      {"a running match", id, ann_, 409},
      {"another player's match", id, newPlayer("Cy"), 403},
      {"an unknown match", "0123456789abcdef01234567", ann_, 404},
      {"a match over before its first turn", early, ann_, 404},
  };
  for (const auto& request : refused) {
    const Answer answer = replayOf(request.match, request.token);
    EXPECT_EQ(answer.status, request.status) << request.what << ": " << answer.body;
    EXPECT_FALSE(answer.body.value("error", "").empty()) << request.what;
  }

  // Bob resigns after Ann's turn: the replay holds that turn, for both.
  ASSERT_EQ(send("POST", "/api/v1/friend-matches/" + id + "/resign", json::object(), bob_).status, 200);
  // A replay is plain text, which sendText() would lose by parsing it as JSON, so the successful
  // reads use the client directly.
  httplib::Client http = server_->client();
  std::vector<std::string> replays;
  for (const std::string& token : {ann_, bob_}) {
    const auto answer = http.Get(("/api/v1/friend-matches/" + id + "/replay").c_str(),
                                 httplib::Headers{{"Authorization", "Bearer " + token}});
    ASSERT_TRUE(answer);
    EXPECT_EQ(answer->status, 200) << answer->body;
    replays.push_back(answer->body);
  }
  EXPECT_EQ(replays[0], replays[1]);
  const std::string& replay = replays[0];
  EXPECT_EQ(replay.rfind("cuptoss replay 2 game ", 0), 0u) << replay;
  // The flags must rebuild this very match: its seed, both controls and both names. The frame
  // count is the turn's plus 120, so a turn of 401 frames gives --frames 521.
  const std::string flags = "\nflags --seed " + std::to_string(match.value("seed", 0LL)) +
                            " --size 1080x1920 --play Easy:1 --control swipe --players 2 --control-other swipe"
                            " --names Ann,Bob --frames " +
                            std::to_string(turns[0].frames + 120) + "\n";
  EXPECT_NE(replay.find(flags), std::string::npos) << replay.substr(0, 300);
  // The input follows the flags line directly and ends the file, so Bob's resignation adds nothing
  // to it.
  EXPECT_TRUE(replay.ends_with(flags + turns[0].input)) << replay;

  // A player may throw, and resign, before anyone joins: side two plays as no one.
  const json lone = startMatch(false);
  const auto loneTurns = recorded(lone);
  ASSERT_FALSE(loneTurns.empty());
  const std::string loneId = lone.value("match", "");
  ASSERT_EQ(sendTurn(loneId, ann_, loneTurns[0].body(1)).status, 200);
  ASSERT_EQ(send("POST", "/api/v1/friend-matches/" + loneId + "/resign", json::object(), ann_).status, 200);
  const auto alone = http.Get(("/api/v1/friend-matches/" + loneId + "/replay").c_str(),
                              httplib::Headers{{"Authorization", "Bearer " + ann_}});
  ASSERT_TRUE(alone);
  EXPECT_EQ(alone->status, 200) << alone->body;
  // The empty seat gets a control and a name all the same. The space in "Player 2" is written as
  // %20, which keeps the names a single word among the flags.
  EXPECT_NE(alone->body.find(" --control-other swipe --names Ann,Player%202 "), std::string::npos) << alone->body;
}

// Gives each instance a readable suffix in place of an index.
std::string engineOf(const ::testing::TestParamInfo<Engine>& tested) {
  return testing_support::engineName(tested.param);
}

// Runs every test above once for each engine, with a new fixture each time, so no match or account
// carries over between them.
INSTANTIATE_TEST_SUITE_P(BothEngines, FriendMatchTest, ::testing::Values(Engine::Sqlite, Engine::Postgres), engineOf);

}  // namespace
