// How many requests an address or a player may make a minute. Writes (every
// request that changes something) are counted in the database, so the limit
// holds across instances. Reads are counted by each instance in its memory:
// a read costs less than a database write to count it, so the read limit
// only guards one instance's threads, and N instances let N times through.
#pragma once

#include <cstdint>
#include <mutex>
#include <string>
#include <unordered_map>

#include "server/Storage.h"

namespace server {

struct RateSettings {
  std::int64_t readsPerAddress = 1200;  // a minute
  std::int64_t writesPerAddress = 120;
  std::int64_t writesPerPlayer = 60;
};

class RateLimits {
 public:
  RateLimits(Storage& storage, RateSettings settings) : storage_(storage), settings_(settings) {}

  // True when the request may go on. `tokenHash` is empty without a token.
  // Throws SqlError.
  bool allowWrite(const std::string& address, const std::string& tokenHash, std::int64_t now);
  bool allowRead(const std::string& address, std::int64_t now);

 private:
  Storage& storage_;
  RateSettings settings_;
  std::mutex mutex_;
  std::unordered_map<std::string, std::int64_t> reads_;  // this minute's, by address
  std::int64_t readsMinute_ = 0;
  std::int64_t prunedMinute_ = 0;  // of the database's counts, by this instance
};

}  // namespace server
