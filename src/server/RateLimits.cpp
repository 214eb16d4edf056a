/*
 * Counts requests by whole minutes, now / 60, so a new count begins at second 120 whatever was
 * used up by second 119.
 */
#include "server/RateLimits.h"

namespace server {

bool RateLimits::allowWrite(const std::string& address, const std::string& tokenHash, std::int64_t now) {
  const std::int64_t minute = now / 60;
  bool prune = false;
  {
    const std::lock_guard lock(mutex_);
    prune = prunedMinute_ != minute;
    prunedMinute_ = minute;
  }
  // Done outside the lock, so a slow database does not hold up allowRead, which needs the same
  // mutex.
  if (prune) storage_.forgetRequestsBefore(minute - 1);
  if (storage_.countRequest("address " + address, minute) > settings_.writesPerAddress) return false;
  return tokenHash.empty() || storage_.countRequest("player " + tokenHash, minute) <= settings_.writesPerPlayer;
}

bool RateLimits::allowRead(const std::string& address, std::int64_t now) {
  const std::int64_t minute = now / 60;
  const std::lock_guard lock(mutex_);
  if (minute != readsMinute_) {
    reads_.clear();
    readsMinute_ = minute;
  }
  return ++reads_[address] <= settings_.readsPerAddress;
}

}  // namespace server
