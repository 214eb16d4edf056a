/*
 * Keeps counts of bests in nested buckets and builds the SQL that updates and sums them. A changed
 * best becomes a short list of gains and losses, which one upsert adds to the table; a count adds
 * up ranges that don't overlap, one per width. Each statement and its parameter builder walk the
 * changes or widths in the same order, so the two must change together.
 */
#include "server/ScoreBuckets.h"

#include <map>
#include <utility>

namespace server {
namespace {

constexpr int kBits = 8;
constexpr int kWidths = 5;  // the widest is bounded by nothing above

}  // namespace

std::vector<ScoreBucket> bucketChanges(const std::int64_t* old, std::int64_t best) {
  std::map<std::pair<std::int64_t, std::int64_t>, std::int64_t> change;
  for (int width = 0; width < kWidths; ++width) {
    const std::int64_t shift = width * kBits;
    // Going from 300 to 500, buckets 500 and 300 get +1 and -1 at shift 0; at shift 8 both scores
    // fall in bucket 1, so the sum is 0 there and above, and those rows are dropped.
    ++change[{shift, best >> shift}];
    if (old) --change[{shift, *old >> shift}];
  }
  std::vector<ScoreBucket> buckets;
  for (const auto& [key, players] : change)
    if (players != 0) buckets.push_back({key.first, key.second, players});
  return buckets;
}

// Needs at least one change, since VALUES can't be empty; `bucketChanges` returns none when the
// best is unchanged.
std::string addToCountsSql(std::size_t changes) {
  std::string text = "INSERT INTO score_counts (board, shift, bucket, players) VALUES ";
  for (std::size_t change = 0; change < changes; ++change) {
    const std::size_t first = 2 + change * 3;
    text += (change > 0 ? ", ($1, $" : "($1, $") + std::to_string(first) + ", $" + std::to_string(first + 1) + ", $" +
            std::to_string(first + 2) + ")";
  }
  return text + " ON CONFLICT (board, shift, bucket) DO UPDATE SET players = score_counts.players + excluded.players";
}

std::vector<SqlValue> addToCountsParameters(const std::string& board, const std::vector<ScoreBucket>& changes) {
  std::vector<SqlValue> parameters{board};
  for (const ScoreBucket& change : changes) {
    parameters.emplace_back(change.shift);
    parameters.emplace_back(change.bucket);
    parameters.emplace_back(change.players);
  }
  return parameters;
}

const std::string& bestsAboveSql() {
  // Of each width, the buckets above the score's own inside the next
  // width's bucket that holds it; of the widest, all above.
  static const std::string sql = [] {
    std::string text = "SELECT COALESCE(SUM(players), 0) FROM score_counts WHERE board = $1 AND (";
    int parameter = 2;
    for (int width = 0; width < kWidths; ++width) {
      if (width > 0) text += " OR ";
      text += "(shift = " + std::to_string(width * kBits) + " AND bucket > $" + std::to_string(parameter++);
      if (width + 1 < kWidths) text += " AND bucket < $" + std::to_string(parameter++);
      text += ")";
    }
    return text + ")";
  }();
  return sql;
}

std::vector<SqlValue> bestsAboveParameters(const std::string& board, std::int64_t score) {
  std::vector<SqlValue> parameters{board};
  for (int width = 0; width < kWidths; ++width) {
    const int shift = width * kBits;
    parameters.emplace_back(score >> shift);
    // For 300 the ranges are 301 to 511 at shift 0 and buckets 2 to 255 at shift 8, so 500 counts
    // only in the first and 700 only in the second.
    if (width + 1 < kWidths) parameters.emplace_back(((score >> (shift + kBits)) + 1) << kBits);
  }
  return parameters;
}

}  // namespace server
