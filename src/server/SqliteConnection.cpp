/*
 * Runs SQL text against one SQLite file and hands the rows back as optional strings. Each call of
 * run takes its statement from a cache keyed by the SQL text, binds the parameters by name, steps
 * until SQLite reports the end, and leaves the statement reset for the next call. The transaction
 * methods are plain SQL sent the same way. Failures leave as SqlError, with a kind that lets
 * callers tell a duplicate key or a full disk from the rest.
 */
#include "server/SqliteConnection.h"

#include <sqlite3.h>

namespace server {
namespace {

constexpr int kBusyMilliseconds = 5000;  // how long a writer waits for another

[[noreturn]] void fail(sqlite3* database, const std::string& doing) {
  const int code = sqlite3_extended_errcode(database);
  // A foreign key or NOT NULL failure is not a Conflict, so the two extended codes are compared
  // whole: masked, 2067 (unique) would become 19, which other constraint failures share.
  const SqlError::Kind kind = code == SQLITE_CONSTRAINT_UNIQUE || code == SQLITE_CONSTRAINT_PRIMARYKEY
                                  ? SqlError::Kind::Conflict
                              : (code & 0xff) == SQLITE_FULL ? SqlError::Kind::DiskFull
                                                             : SqlError::Kind::Other;
  throw SqlError("SQLite, " + doing + ": " + sqlite3_errmsg(database), kind);
}

void bind(sqlite3* database, sqlite3_stmt* statement, const std::vector<SqlValue>& parameters) {
  for (std::size_t index = 0; index < parameters.size(); ++index) {
    std::string name("$");  // appended to, as GCC 12 misreads "$" + number (-Wrestrict)
    name += std::to_string(index + 1);
    // SQLite treats "$2" as a name and numbers parameters by first appearance. In "SET name = $2
    // WHERE id = $1", "$2" has index 1, so binding by position would swap the two values.
    const int at = sqlite3_bind_parameter_index(statement, name.c_str());
    // The statement does not mention this parameter, which is allowed.
    if (at == 0) continue;
    const SqlValue& value = parameters[index];
    int result = SQLITE_OK;
    if (const auto* number = std::get_if<std::int64_t>(&value))
      result = sqlite3_bind_int64(statement, at, *number);
    else if (const auto* text = std::get_if<std::string>(&value))
      result = sqlite3_bind_text64(statement, at, text->data(), text->size(), SQLITE_TRANSIENT, SQLITE_UTF8);
    else
      result = sqlite3_bind_null(statement, at);
    if (result != SQLITE_OK) fail(database, "binding " + name);
  }
}

}  // namespace

SqliteConnection::SqliteConnection(const std::filesystem::path& file) {
  const int opened = sqlite3_open_v2(file.c_str(), &database_,
                                     SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX, nullptr);
  if (opened != SQLITE_OK) {
    const std::string why = database_ != nullptr ? sqlite3_errmsg(database_) : "out of memory";
    // A failed open usually still yields a handle that has to be closed; closing a null one does
    // nothing. The message is copied first, as it belongs to the handle.
    sqlite3_close(database_);
    throw SqlError("SQLite, opening " + file.string() + ": " + why, SqlError::Kind::Other);
  }
  sqlite3_busy_timeout(database_, kBusyMilliseconds);
  run("PRAGMA journal_mode = WAL", {});
  run("PRAGMA synchronous = NORMAL", {});
  run("PRAGMA foreign_keys = ON", {});
}

SqliteConnection::~SqliteConnection() {
  // SQLite refuses to close a connection that still has unfinalized statements.
  for (auto& [sql, statement] : statements_) sqlite3_finalize(statement);
  sqlite3_close(database_);
}

// The map owns the statement and keeps it until the connection closes, so values belong in
// parameters: SQL text with values written into it would add an entry per value.
sqlite3_stmt* SqliteConnection::prepared(const std::string& sql) {
  const auto found = statements_.find(sql);
  if (found != statements_.end()) return found->second;
  sqlite3_stmt* statement = nullptr;
  if (sqlite3_prepare_v3(database_, sql.c_str(), static_cast<int>(sql.size()), SQLITE_PREPARE_PERSISTENT, &statement,
                         nullptr) != SQLITE_OK)
    fail(database_, "preparing a statement");
  statements_.emplace(sql, statement);
  return statement;
}

std::vector<SqlRow> SqliteConnection::run(const std::string& sql, const std::vector<SqlValue>& parameters) {
  sqlite3_stmt* statement = prepared(sql);
  // Runs on the exception path too. A cached statement left mid-step would keep its read open and
  // refuse new bindings, and old bindings would carry over into the next run.
  struct Reset {
    sqlite3_stmt* statement;
    ~Reset() {
      sqlite3_reset(statement);
      sqlite3_clear_bindings(statement);
    }
  } reset{statement};
  bind(database_, statement, parameters);
  std::vector<SqlRow> rows;
  const int columns = sqlite3_column_count(statement);
  while (true) {
    const int stepped = sqlite3_step(statement);
    if (stepped == SQLITE_DONE) break;
    if (stepped != SQLITE_ROW) fail(database_, "running a statement");
    SqlRow& row = rows.emplace_back();
    for (int column = 0; column < columns; ++column) {
      // The text is asked for before its length, because that call converts numbers to text and
      // the byte count then refers to the result. A null pointer is SQL NULL and becomes an empty
      // optional.
      const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, column));
      if (text == nullptr)
        row.emplace_back();
      else
        row.emplace_back(std::string(text, static_cast<std::size_t>(sqlite3_column_bytes(statement, column))));
    }
  }
  return rows;
}

// IMMEDIATE takes the write lock at the start, so nothing read in the transaction can be changed
// by another writer before it writes.
void SqliteConnection::begin(Lock lock) { run(lock == Lock::Alone ? "BEGIN EXCLUSIVE" : "BEGIN IMMEDIATE", {}); }
void SqliteConnection::commit() { run("COMMIT", {}); }
void SqliteConnection::rollback() { run("ROLLBACK", {}); }

}  // namespace server
