/*
 * Lends database connections and takes them back under one mutex, with `lent_` as the bound and
 * `returned_` waking one waiter per return.
 */
#include "server/ConnectionPool.h"

namespace server {

ConnectionPool::Lease ConnectionPool::lease() {
  std::unique_lock lock(mutex_);
  if (!returned_.wait_for(lock, wait_, [this] { return !idle_.empty() || lent_ < largest_; }))
    throw SqlError("every database connection is busy", SqlError::Kind::Other);
  ++lent_;
  if (!idle_.empty()) {
    std::unique_ptr<SqlConnection> connection = std::move(idle_.back());
    idle_.pop_back();
    return {*this, std::move(connection)};
  }
  // The slot is already counted, so a slow open runs without the mutex while other leases still
  // respect the bound.
  lock.unlock();
  try {
    return {*this, open_()};
  } catch (...) {
    // No Lease exists to free the slot.
    giveBack(nullptr);
    throw;
  }
}

ConnectionPool::Use ConnectionPool::use() {
  const std::lock_guard lock(mutex_);
  return {lent_, idle_.size(), largest_};
}

void ConnectionPool::giveBack(std::unique_ptr<SqlConnection> connection) {
  {
    const std::lock_guard lock(mutex_);
    --lent_;
    if (connection && connection->usable()) idle_.push_back(std::move(connection));
  }
  returned_.notify_one();
}

}  // namespace server
