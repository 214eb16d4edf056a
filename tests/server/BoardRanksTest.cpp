// The all-time board's ranks and pages, from the kept bests and their
// bucket counts, against a ranking of every entry done here; on SQLite and
// on PostgreSQL alike.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <tuple>

#include "server/ServerProcess.h"
#include "server/SqliteConnection.h"
#include "server/Storage.h"
#include "support/TempFolder.h"

namespace {

using testing_support::Engine;

// One player's kept entry in the test's own model of the board. The field order matters, as the
// model is filled with a braced list: player, score, date, ticket id.
struct Best {
  std::string player;
  std::int64_t score = 0;
  std::int64_t date = 0;
  std::string match;
};

// Each player's best, best first; ties by date, then match.
std::vector<Best> ranking(const std::map<std::string, Best>& bests) {
  std::vector<Best> order;
  order.reserve(bests.size());
  for (const auto& [player, best] : bests) order.push_back(best);
  std::sort(order.begin(), order.end(), [](const Best& a, const Best& b) {
    // The negated score sorts high to low while date and match sort low to high, so the earlier of
    // two equal scores stands first.
    return std::tuple(-a.score, a.date, a.match) < std::tuple(-b.score, b.date, b.match);
  });
  return order;
}

// Counts strictly higher scores, so ties share a rank and the next lower score skips places: two
// at 1LL << 33 are both 1st, and 70000 is then 3rd.
std::int64_t rankOf(const std::vector<Best>& order, std::int64_t score) {
  return 1 + std::count_if(order.begin(), order.end(), [score](const Best& best) { return best.score > score; });
}

// The engine parameter decides whether database_ is set, and opener() goes by that alone.
class BoardRanksTest : public ::testing::TestWithParam<Engine> {
 protected:
  void SetUp() override {
    if (GetParam() == Engine::Postgres) database_.emplace();
  }
  // The lambdas hold their own copy of the URL or file path, so each connection opened from them
  // reaches the same database.
  server::ConnectionPool::Opener opener() const {
    if (database_) return [url = database_->url()] { return std::make_unique<server::PostgresConnection>(url); };
    return [file = folder_.path() / "board.sqlite"] { return std::make_unique<server::SqliteConnection>(file); };
  }

  testing_support::TempFolder folder_;
  std::optional<testing_support::PostgresDatabase> database_;
};

TEST_P(BoardRanksTest, RanksAndPagesAreExactWithTiesAcrossBucketEdges) {
  server::ConnectionPool pool(opener(), 2, std::chrono::milliseconds(5000));
  server::Storage storage(pool);
  storage.migrate();
  const std::string board = "cuptoss_leader_board";
  // Players and scores in the order they arrive: ties, each side of the
  // buckets' edges, and bests that improve and that do not.
  const std::vector<std::pair<std::string, std::int64_t>> arrivals = {
      {"a", 5},     {"b", 5},         {"c", 300}, {"d", 5},         {"e", 255}, {"f", 256},   {"g", 65535},
      {"h", 65536}, {"i", 1LL << 33}, {"j", 0},   {"c", 1},         {"a", 300}, {"k", 300},   {"b", 65536},
      {"l", 65536}, {"m", 256},       {"d", 5},   {"n", 1LL << 33}, {"j", 255}, {"e", 70000},
  };
  // The model starts empty and is updated only after each settle, so during a round it still shows
  // the board as it was before that arrival.
  std::map<std::string, Best> bests;
  for (std::size_t i = 0; i < arrivals.size(); ++i) {
    const auto& [player, score] = arrivals[i];
    // A player enters bests on their first arrival, so being there also means being registered
    // already.
    if (!bests.contains(player)) storage.addPlayer(player, "hash " + player, "name " + player, 0);
    // Some share a date, so the match decides their order.
    const auto date = static_cast<std::int64_t>(i / 2);
    // Ids run from "match 100" to "match 119"; the equal length makes their order as text the
    // order of arrival.
    const server::Ticket ticket{
        "match " + std::to_string(100 + i), player, board, "Easy", 1, "swipe", 1, date, date + 60};
    storage.addTicket(ticket);
    // The player's own earlier best must not count against the new score. When c, who holds 300,
    // scores 1, eight others are higher and the rank is 9; with c's 300 left in it would be 10.
    auto others = bests;
    others.erase(player);
    const std::int64_t expectedRank = rankOf(ranking(others), score);
    // Expected ranks start at 1, so a callback that never ran leaves 0 and fails the check.
    std::int64_t rank = 0;
    storage.settle(ticket, "h", server::Entry{score, date, "replay"}, [&rank](std::int64_t place) {
      rank = place;
      return std::string("{}");
    });
    EXPECT_EQ(rank, expectedRank) << player << " scoring " << score;
    // Only a strictly higher score replaces a best. The second 5 of d changes nothing, so d keeps
    // the date and match of the first.
    if (!bests.contains(player) || score > bests[player].score) bests[player] = {player, score, date, ticket.id};
  }

  const auto order = ranking(bests);
  const auto position = [&order](const std::string& player) {
    return static_cast<std::int64_t>(
        std::find_if(order.begin(), order.end(), [&player](const Best& best) { return best.player == player; }) -
        order.begin());
  };
  // Fourteen players end up on the board, so a limit of 20 also covers a page longer than the
  // list.
  for (const std::int64_t limit : {1, 2, 5, 20}) {
    // No player and an unknown player must both give the page from the top.
    std::vector<std::optional<std::string>> arounds = {std::nullopt, "nobody"};
    for (const auto& [player, best] : bests) arounds.emplace_back(player);
    for (const auto& around : arounds) {
      const bool listed = around && bests.contains(*around);
      // The page starts limit / 2 places above the player, is held at the top, and is cut short at
      // the end. With limit 5, d at index 13 starts it at 11 and gets three rows; i at index 0
      // starts it at 0.
      const std::int64_t from = listed ? std::max<std::int64_t>(0, position(*around) - limit / 2) : 0;
      // The last element compares the row's replay with the id of the match that set the best,
      // which shows that a row points to the right game and not just the right score.
      std::vector<std::tuple<std::int64_t, std::string, std::int64_t, std::string>> expected, got;
      for (std::int64_t at = from; at < std::min<std::int64_t>(from + limit, std::ssize(order)); ++at)
        expected.emplace_back(rankOf(order, order[at].score), order[at].player, order[at].score, order[at].match);
      for (const server::BoardRow& row : storage.boardRows(board, 0, limit, around))
        got.emplace_back(row.rank, row.playerId, row.score, row.replay);
      EXPECT_EQ(got, expected) << "limit " << limit << " around " << around.value_or("none");
    }
  }
}

std::string engineOf(const ::testing::TestParamInfo<Engine>& tested) {
  return testing_support::engineName(tested.param);
}

INSTANTIATE_TEST_SUITE_P(BothEngines, BoardRanksTest, ::testing::Values(Engine::Sqlite, Engine::Postgres), engineOf);

}  // namespace
