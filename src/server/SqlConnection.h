// One connection to the database, SQLite's or PostgreSQL's: the only place
// the two engines differ. Statements number their parameters $1, $2, ... in
// both, and every value goes in as a parameter, never as SQL text.
#pragma once

#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <variant>
#include <vector>

namespace server {

using SqlValue = std::variant<std::nullptr_t, std::int64_t, std::string>;
// A result row's columns as text; empty for NULL.
using SqlRow = std::vector<std::optional<std::string>>;

class SqlError : public std::runtime_error {
 public:
  enum class Kind : std::uint8_t {
    Other,
    Conflict,  // a unique key that is taken already
    DiskFull,  // no room left to write; reads go on
  };

  SqlError(const std::string& what, Kind kind) : std::runtime_error(what), kind_(kind) {}
  bool conflict() const { return kind_ == Kind::Conflict; }
  bool diskFull() const { return kind_ == Kind::DiskFull; }

 private:
  Kind kind_;
};

class SqlConnection {
 public:
  enum class Lock : std::uint8_t {
    Write,  // a transaction that writes
    Alone,  // one that no other connection runs beside (the migrations)
  };

  virtual ~SqlConnection() = default;
  // Throws SqlError.
  virtual std::vector<SqlRow> run(const std::string& sql, const std::vector<SqlValue>& parameters = {}) = 0;
  virtual void begin(Lock lock) = 0;
  virtual void commit() = 0;
  virtual void rollback() = 0;
  // False once the connection is lost; the pool then drops it.
  virtual bool usable() const = 0;
  // What a SELECT ends with to lock the rows it picks, passing over those
  // another transaction holds.
  virtual const char* skipLocked() const = 0;
  // What a SELECT ends with to hold the rows it picks until the commit.
  virtual const char* lockRows() const = 0;
};

// Commits when told to, and rolls back otherwise.
class SqlTransaction {
 public:
  SqlTransaction(SqlConnection& connection, SqlConnection::Lock lock) : connection_(connection) {
    connection_.begin(lock);
  }
  ~SqlTransaction() {
    if (open_ && connection_.usable()) {
      try {
        connection_.rollback();
      } catch (const SqlError&) {
        // The connection is gone with its transaction.
      }
    }
  }
  SqlTransaction(const SqlTransaction&) = delete;
  SqlTransaction& operator=(const SqlTransaction&) = delete;

  void commit() {
    connection_.commit();
    open_ = false;
  }

 private:
  SqlConnection& connection_;
  bool open_ = true;
};

}  // namespace server
