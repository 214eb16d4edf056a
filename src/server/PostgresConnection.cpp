/*
 * Runs SQL over one libpq connection and turns failures into SqlError. Every statement, even BEGIN
 * and COMMIT, goes through run, which has its text prepared on first use, sends the parameters as
 * text and copies the rows out of libpq's result. The prepared names live in the server's session,
 * so the map of them is good for this connection alone.
 */
#include "server/PostgresConnection.h"

#include <libpq-fe.h>

#include <memory>

namespace server {
namespace {

constexpr const char* kUniqueViolation = "23505";
constexpr const char* kDiskFull = "53100";
// Any number: the lock the migrations hold while they run.
constexpr const char* kMigrationLock = "SELECT pg_advisory_xact_lock(2203)";

struct ResultClear {
  void operator()(PGresult* result) const { PQclear(result); }
};
using Result = std::unique_ptr<PGresult, ResultClear>;

// Returns only for a finished command or a set of rows. A null result counts as a fatal error in
// libpq, so it takes the failing path too, where it has no fields to read.
void check(pg_conn* connection, const Result& result, const std::string& doing) {
  const ExecStatusType status = PQresultStatus(result.get());
  if (status == PGRES_COMMAND_OK || status == PGRES_TUPLES_OK) return;
  // Errors that libpq makes itself, such as a lost connection, may carry no SQLSTATE; they become
  // Kind::Other.
  const char* state = result ? PQresultErrorField(result.get(), PG_DIAG_SQLSTATE) : nullptr;
  const std::string code = state != nullptr ? state : "";
  const SqlError::Kind kind = code == kUniqueViolation ? SqlError::Kind::Conflict
                              : code == kDiskFull      ? SqlError::Kind::DiskFull
                                                       : SqlError::Kind::Other;
  // The primary message alone: the detail may quote the values of a row.
  const char* primary = result ? PQresultErrorField(result.get(), PG_DIAG_MESSAGE_PRIMARY) : nullptr;
  std::string why = primary != nullptr ? primary : PQerrorMessage(connection);
  while (!why.empty() && why.back() == '\n') why.pop_back();
  throw SqlError("PostgreSQL, " + doing + ": " + why, kind);
}

}  // namespace

PostgresConnection::PostgresConnection(const std::string& url, std::int64_t statementMilliseconds)
    : connection_(PQconnectdb(url.c_str())) {
  // PQconnectdb returns null only when it has no memory for the object, and PQstatus reports null
  // as a bad connection, so one test covers both failures.
  if (PQstatus(connection_) != CONNECTION_OK) {
    std::string why = connection_ != nullptr ? PQerrorMessage(connection_) : "out of memory";
    while (!why.empty() && why.back() == '\n') why.pop_back();
    // The message was copied into `why` first, because PQfinish frees the buffer it came from. A
    // connection that failed must be finished as well.
    PQfinish(connection_);
    connection_ = nullptr;
    throw SqlError("PostgreSQL, connecting: " + why, SqlError::Kind::Other);
  }
  // Quiet about the migrations' "already exists" notices.
  run("SET client_min_messages = warning", {});
  // A slow or locked database fails a request instead of holding its thread.
  run("SET statement_timeout = " + std::to_string(statementMilliseconds), {});
}

PostgresConnection::~PostgresConnection() { PQfinish(connection_); }

bool PostgresConnection::usable() const { return PQstatus(connection_) == CONNECTION_OK; }

const std::string& PostgresConnection::prepared(const std::string& sql) {
  // The key is the whole SQL text, so values belong in the parameters: a text with a value written
  // into it would prepare one more statement for each value.
  const auto found = statements_.find(sql);
  if (found != statements_.end()) return found->second;
  // Appended to, not "s" + number, which GCC 12 misreads as an overlapping copy (-Wrestrict).
  std::string name("s");
  // Entries are never removed, so the size gives a fresh name each time: s0, s1, s2. The entry is
  // added only after the server has accepted the statement.
  name += std::to_string(statements_.size());
  const Result result(PQprepare(connection_, name.c_str(), sql.c_str(), 0, nullptr));
  check(connection_, result, "preparing a statement");
  // The reference stays good after later calls, since a std::map does not move its entries when it
  // grows.
  return statements_.emplace(sql, std::move(name)).first->second;
}

std::vector<SqlRow> PostgresConnection::run(const std::string& sql, const std::vector<SqlValue>& parameters) {
  // `texts` owns the characters that `values` points to. It has its full size from the start, so
  // no pointer is left behind by a reallocation, and it must outlive PQexecPrepared.
  std::vector<std::string> texts(parameters.size());
  std::vector<const char*> values(parameters.size());
  for (std::size_t index = 0; index < parameters.size(); ++index) {
    if (const auto* number = std::get_if<std::int64_t>(&parameters[index])) texts[index] = std::to_string(*number);
    if (const auto* text = std::get_if<std::string>(&parameters[index])) texts[index] = *text;
    // A null pointer is SQL's NULL, while an empty text is a pointer to an empty string and stays
    // a value.
    values[index] = std::holds_alternative<std::nullptr_t>(parameters[index]) ? nullptr : texts[index].c_str();
  }
  const std::string& name = prepared(sql);
  const Result result(
      PQexecPrepared(connection_, name.c_str(), static_cast<int>(values.size()), values.data(), nullptr, nullptr, 0));
  check(connection_, result, "running a statement");
  std::vector<SqlRow> rows(static_cast<std::size_t>(PQntuples(result.get())));
  const int columns = PQnfields(result.get());
  for (std::size_t row = 0; row < rows.size(); ++row)
    for (int column = 0; column < columns; ++column) {
      const int at = static_cast<int>(row);
      // PQgetvalue gives an empty string for NULL too, so only PQgetisnull can tell them apart.
      if (PQgetisnull(result.get(), at, column) != 0)
        rows[row].emplace_back();
      else
        rows[row].emplace_back(std::string(PQgetvalue(result.get(), at, column),
                                           static_cast<std::size_t>(PQgetlength(result.get(), at, column))));
    }
  return rows;
}

void PostgresConnection::begin(Lock lock) {
  run("BEGIN", {});
  // The limit is lifted before the lock is asked for, because waiting for it counts as statement
  // time. Both the setting and the lock last until the transaction ends, so commit and rollback
  // need not undo them.
  if (lock == Lock::Alone) {
    // A migration may take long, and waits for another instance's.
    run("SET LOCAL statement_timeout = 0", {});
    run(kMigrationLock, {});
  }
}
void PostgresConnection::commit() { run("COMMIT", {}); }
void PostgresConnection::rollback() { run("ROLLBACK", {}); }

}  // namespace server
