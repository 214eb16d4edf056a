// The command line of the cuptoss-server program.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "server/RateLimits.h"

namespace server {

struct ServerOptions {
  bool help = false;
  bool version = false;
  std::string host = "127.0.0.1";
  int port = 8080;
  std::optional<std::filesystem::path> dataDir;    // the SQLite file and the checks' scratch folders
  std::optional<std::filesystem::path> webDir;     // the browser build to serve
  std::optional<std::string> database;             // postgresql://... instead of SQLite
  std::optional<std::string> readDatabase;         // a standby's postgresql://... for board reads
  std::optional<std::filesystem::path> assetsDir;  // the game's content, as cuptoss --assets
  unsigned verifiers = 0;                          // processes checking replays; 0: one per core
  unsigned threads = 64;                           // requests served at once
  unsigned pool = 0;                               // database connections; 0: one per thread and checker
  std::int64_t verdictWaitMs = 5000;               // a replay's request waits this long for its verdict
  std::int64_t claimSeconds = 60;                  // a checker's hold on a replay, should its instance die
  std::int64_t queryTimeoutMs = 5000;              // a statement's longest run, and a wait for a connection
  std::int64_t ticketSeconds = 24 * 3600;          // how long a ticket waits for its replay
  std::int64_t boardCacheMs = 1000;                // how long a board page read by all is kept
  std::int64_t turnSeconds = 72 * 3600;            // how long a friend match waits for a turn
  bool behindProxy = false;                        // take the address from X-Real-IP of a loopback peer
  RateSettings rates;
};

class ServerUsageError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Throws ServerUsageError with a one-line message for an unknown flag or a bad value.
ServerOptions parseServerCommandLine(const std::vector<std::string>& arguments);

std::string serverUsageText();

}  // namespace server
