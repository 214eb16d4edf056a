// The embedded database: one SQLite file in the server's data folder, in
// write-ahead-log mode so readers never wait for the writer.
#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <string>

#include "server/SqlConnection.h"

struct sqlite3;
struct sqlite3_stmt;

namespace server {

class SqliteConnection final : public SqlConnection {
 public:
  // Throws SqlError when the file cannot be opened.
  explicit SqliteConnection(const std::filesystem::path& file);
  ~SqliteConnection() override;
  SqliteConnection(const SqliteConnection&) = delete;
  SqliteConnection& operator=(const SqliteConnection&) = delete;

  std::vector<SqlRow> run(const std::string& sql, const std::vector<SqlValue>& parameters) override;
  void begin(Lock lock) override;
  void commit() override;
  void rollback() override;
  bool usable() const override { return true; }
  // Its one writer holds every row a write picks.
  const char* skipLocked() const override { return ""; }
  const char* lockRows() const override { return ""; }

 private:
  sqlite3_stmt* prepared(const std::string& sql);

  sqlite3* database_ = nullptr;
  std::map<std::string, sqlite3_stmt*, std::less<>> statements_;  // prepared once per connection
};

}  // namespace server
