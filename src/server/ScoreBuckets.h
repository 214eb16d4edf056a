// How many players' bests on a board lie above a score, from counts kept
// per bucket of scores at five widths (1, 256, 256², ... scores): the count
// is a sum over at most 255 buckets of each width, whatever the size of the
// board, so a rank costs the same at 10^5 rows as at 10^7.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "server/SqlConnection.h"

namespace server {

struct ScoreBucket {
  std::int64_t shift = 0;  // the bucket holds the scores whose value >> shift is `bucket`
  std::int64_t bucket = 0;
  std::int64_t players = 0;  // how many bests it gains (or loses, below 0)
};

// The change to the counts when a player's best on a board goes from `old`
// (none: a first best) to `best`, bucket by bucket in one fixed order, so
// that two writers take the buckets' row locks in the same order.
std::vector<ScoreBucket> bucketChanges(const std::int64_t* old, std::int64_t best);

// The statement that adds `changes` to a board's counts, all in one, and its parameters.
std::string addToCountsSql(std::size_t changes);
std::vector<SqlValue> addToCountsParameters(const std::string& board, const std::vector<ScoreBucket>& changes);

// The count's statement and its parameters: a board and a score.
const std::string& bestsAboveSql();
std::vector<SqlValue> bestsAboveParameters(const std::string& board, std::int64_t score);

}  // namespace server
