// The database connections of this instance, lent to one request at a time
// and opened as needed up to a bound.
#pragma once

#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <functional>
#include <memory>
#include <mutex>
#include <vector>

#include "server/SqlConnection.h"

namespace server {

class ConnectionPool {
 public:
  using Opener = std::function<std::unique_ptr<SqlConnection>()>;

  // A lease waits at most `wait` for a connection.
  ConnectionPool(Opener open, std::size_t largest, std::chrono::milliseconds wait)
      : open_(std::move(open)), largest_(largest), wait_(wait) {}

  // A connection for the lease's lifetime; a lost one is dropped when it
  // comes back, and the next lease opens a fresh one.
  class Lease {
   public:
    Lease(ConnectionPool& pool, std::unique_ptr<SqlConnection> connection)
        : pool_(pool), connection_(std::move(connection)) {}
    ~Lease() { pool_.giveBack(std::move(connection_)); }
    Lease(const Lease&) = delete;
    Lease& operator=(const Lease&) = delete;

    SqlConnection& operator*() const { return *connection_; }
    SqlConnection* operator->() const { return connection_.get(); }

   private:
    ConnectionPool& pool_;
    std::unique_ptr<SqlConnection> connection_;
  };

  // Waits while every connection is lent; throws SqlError when none opens
  // or none is given back in time.
  Lease lease();

  struct Use {
    std::size_t lent = 0;
    std::size_t idle = 0;
    std::size_t largest = 0;
  };
  Use use();

 private:
  void giveBack(std::unique_ptr<SqlConnection> connection);

  Opener open_;
  std::size_t largest_;
  std::chrono::milliseconds wait_;
  std::mutex mutex_;
  std::condition_variable returned_;
  std::vector<std::unique_ptr<SqlConnection>> idle_;
  std::size_t lent_ = 0;
};

}  // namespace server
