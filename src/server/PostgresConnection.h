// The deployment's database: PostgreSQL through libpq, each statement
// prepared once per connection.
#pragma once

#include <map>
#include <string>

#include "server/SqlConnection.h"

struct pg_conn;

namespace server {

class PostgresConnection final : public SqlConnection {
 public:
  // `url`: postgresql://USER@HOST:PORT/NAME?host=/socket/folder and the like.
  // Throws SqlError when it cannot connect. A statement that runs longer
  // than `statementMilliseconds` (0: no limit) fails.
  explicit PostgresConnection(const std::string& url, std::int64_t statementMilliseconds = 0);
  ~PostgresConnection() override;
  PostgresConnection(const PostgresConnection&) = delete;
  PostgresConnection& operator=(const PostgresConnection&) = delete;

  std::vector<SqlRow> run(const std::string& sql, const std::vector<SqlValue>& parameters) override;
  void begin(Lock lock) override;
  void commit() override;
  void rollback() override;
  bool usable() const override;
  const char* skipLocked() const override { return " FOR UPDATE SKIP LOCKED"; }
  const char* lockRows() const override { return " FOR UPDATE"; }

 private:
  const std::string& prepared(const std::string& sql);

  pg_conn* connection_ = nullptr;
  std::map<std::string, std::string, std::less<>> statements_;  // SQL to its prepared name
};

}  // namespace server
