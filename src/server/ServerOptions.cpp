/*
 * Turns the argument list into a `ServerOptions`, starting from the struct's defaults and
 * overwriting a field for each flag met. Values go through small parsers that throw
 * `ServerUsageError` with the flag and the offending text, so a caller gets either complete
 * options or one message to print. Rules that span several flags are checked after the loop, which
 * lets flags come in any order; a repeated flag keeps its last value.
 */
#include "server/ServerOptions.h"

#include <charconv>
#include <system_error>

namespace server {
namespace {

// Accepts the value only if the whole of it is a decimal number within both bounds, which are
// inclusive. from_chars skips no spaces and takes no plus sign, and it stops at the first foreign
// character, so "80x" fails because `at` is not `end`. A number too large for 64 bits comes back
// as an error, not as a wrapped value.
std::int64_t parseNumber(const std::string& flag, const std::string& value, std::int64_t least, std::int64_t most) {
  std::int64_t number = 0;
  const char* end = value.data() + value.size();
  const auto [at, error] = std::from_chars(value.data(), end, number);
  if (value.empty() || error != std::errc() || at != end || number < least || number > most)
    throw ServerUsageError(flag + " expects a whole number from " + std::to_string(least) + " to " +
                           std::to_string(most) + ", got \"" + value + "\"");
  return number;
}

void parseListen(const std::string& value, ServerOptions& options) {
  // The last colon splits the value, so an address may hold colons itself: "::1:8080" gives host
  // "::1" and port 8080. A colon at position 0 would leave the host empty and is refused, while an
  // empty port fails in `parseNumber`.
  const auto colon = value.rfind(':');
  if (colon == std::string::npos || colon == 0)
    throw ServerUsageError("--listen expects ADDRESS:PORT, got \"" + value + "\"");
  options.host = value.substr(0, colon);
  options.port = static_cast<int>(parseNumber("--listen", value.substr(colon + 1), 0, 65535));
}

// Looks at the scheme only; the rest of the address is left for the connection to judge.
std::string postgresAddress(const std::string& flag, const std::string& value) {
  if (!value.starts_with("postgresql://") && !value.starts_with("postgres://"))
    throw ServerUsageError(flag + " expects a postgresql:// address, got \"" + value + "\"");
  return value;
}

}  // namespace

ServerOptions parseServerCommandLine(const std::vector<std::string>& arguments) {
  ServerOptions options;
  for (std::size_t i = 0; i < arguments.size(); ++i) {
    const std::string& flag = arguments[i];
    // Takes the next argument and moves `i` onto it, so the loop's own step then passes over it.
    // Call it once per flag: a second call would consume another argument. `flag` stays bound to
    // the flag's own element, so messages still name it after `i` has moved. The next argument is
    // taken whatever it looks like, so "--web --help" sets the folder to "--help".
    const auto value = [&]() -> const std::string& {
      if (i + 1 >= arguments.size()) throw ServerUsageError(flag + " expects a value");
      return arguments[++i];
    };
    // Help and version only set a field, and parsing goes on, so a bad flag after them still
    // throws. The lower bound of 1 for verifiers and pool keeps their default 0 free to mean that
    // the program works out the number. The upper bounds keep the narrowing casts to unsigned
    // lossless.
    if (flag == "--help")
      options.help = true;
    else if (flag == "--version")
      options.version = true;
    else if (flag == "--listen")
      parseListen(value(), options);
    else if (flag == "--data-dir")
      options.dataDir = value();
    else if (flag == "--web")
      options.webDir = value();
    else if (flag == "--database")
      options.database = postgresAddress(flag, value());
    else if (flag == "--read-database")
      options.readDatabase = postgresAddress(flag, value());
    else if (flag == "--assets")
      options.assetsDir = value();
    else if (flag == "--verifiers")
      options.verifiers = static_cast<unsigned>(parseNumber(flag, value(), 1, 256));
    else if (flag == "--threads")
      options.threads = static_cast<unsigned>(parseNumber(flag, value(), 1, 4096));
    else if (flag == "--pool")
      options.pool = static_cast<unsigned>(parseNumber(flag, value(), 1, 4096));
    else if (flag == "--verdict-wait")
      options.verdictWaitMs = parseNumber(flag, value(), 0, 30'000);
    else if (flag == "--query-timeout")
      options.queryTimeoutMs = parseNumber(flag, value(), 100, 600'000);
    else if (flag == "--claim-seconds")
      options.claimSeconds = parseNumber(flag, value(), 1, 3600);
    else if (flag == "--ticket-seconds")
      options.ticketSeconds = parseNumber(flag, value(), 0, 366 * 24 * 3600);
    else if (flag == "--board-cache")
      options.boardCacheMs = parseNumber(flag, value(), 0, 60'000);
    else if (flag == "--turn-seconds")
      options.turnSeconds = parseNumber(flag, value(), 1, 366 * 24 * 3600);
    else if (flag == "--behind-proxy")
      options.behindProxy = true;
    else if (flag == "--reads-per-minute")
      options.rates.readsPerAddress = parseNumber(flag, value(), 1, 1'000'000'000);
    else if (flag == "--writes-per-minute")
      options.rates.writesPerAddress = parseNumber(flag, value(), 1, 1'000'000'000);
    else if (flag == "--player-writes-per-minute")
      options.rates.writesPerPlayer = parseNumber(flag, value(), 1, 1'000'000'000);
    else
      throw ServerUsageError("unknown flag \"" + flag + "\"");
  }
  // Checked only once all flags are read, so that the standby may be named before its primary.
  if (options.readDatabase && !options.database)
    throw ServerUsageError("--read-database needs --database: a standby follows a PostgreSQL primary");
  return options;
}

// The defaults here are written by hand, apart from the initial values in `ServerOptions`, so a
// change to one needs the other: 86400 is its 24 * 3600 and 259200 its 72 * 3600.
std::string serverUsageText() {
  return "usage: cuptoss-server [options]\n"
         "  --listen ADDRESS:PORT   where to listen (default 127.0.0.1:8080; port 0 picks a free one)\n"
         "  --data-dir DIR          the SQLite database and scratch folders (default $XDG_DATA_HOME/cuptoss-server)\n"
         "  --database URL          a postgresql:// database instead of SQLite in the data folder\n"
         "  --read-database URL     a standby of --database that answers the board reads\n"
         "  --web DIR               serve the browser build in DIR\n"
         "  --assets DIR            the game's content folder holding Resources/ (default: as cuptoss finds it)\n"
         "  --verifiers N           processes that check replays (default: one per core)\n"
         "  --threads N             requests served at once (default 64)\n"
         "  --pool N                database connections of this instance (default: --threads plus --verifiers)\n"
         "  --verdict-wait MS       how long a replay's request waits for its verdict before 202 (default 5000)\n"
         "  --query-timeout MS      a database statement's longest run, and a wait for a connection (default 5000)\n"
         "  --claim-seconds N       how long a checker holds a replay before another instance may (default 60)\n"
         "  --ticket-seconds N      how long a match ticket waits for its replay (default 86400)\n"
         "  --board-cache MS        how long a board page read by all is kept, 0 for never (default 1000)\n"
         "  --turn-seconds N        how long a friend match waits for a turn before it is forfeit (default 259200)\n"
         "  --behind-proxy          take a loopback peer's X-Real-IP as the client's address\n"
         "  --reads-per-minute N    reads an address may make a minute, per instance (default 1200)\n"
         "  --writes-per-minute N   writes an address may make a minute (default 120)\n"
         "  --player-writes-per-minute N  writes a player may make a minute (default 60)\n"
         "  --help, --version       what they say\n";
}

}  // namespace server
