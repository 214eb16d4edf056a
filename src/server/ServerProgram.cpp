#include "server/ServerProgram.h"

#include <httplib.h>
#include <signal.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <ostream>
#include <thread>

#include "app/ContentFolder.h"
#include "engine/OutsideFile.h"
#include "server/ApiRoutes.h"
#include "server/FriendMatchRoutes.h"
#include "server/PostgresConnection.h"
#include "server/RequestLog.h"
#include "server/ServerOptions.h"
#include "server/SqliteConnection.h"
#include "server/StaticFiles.h"
#include "server/SubmissionQueue.h"

namespace server {
namespace {

constexpr std::size_t kLargestBody = 2u << 20;  // a replay of the longest match, with room
constexpr std::size_t kLargestSettings = 64u << 10;
constexpr time_t kSocketSeconds = 5;
constexpr int kListenBacklog =
    1024;  // connections waiting to be accepted  // to read a request or write an answer, and to keep a connection idle

std::filesystem::path defaultDataFolder() {
  const char* data = std::getenv("XDG_DATA_HOME");
  const char* home = std::getenv("HOME");
  if (data != nullptr && *data != '\0') return std::filesystem::path(data) / "cuptoss-server";
  return std::filesystem::path(home != nullptr ? home : ".") / ".local" / "share" / "cuptoss-server";
}

// Where the checks' matches keep their data folders: in memory when the
// system has a memory file system, since a match saves its preferences
// durably and a check needs none of it kept.
std::filesystem::path checksFolder(const std::filesystem::path& dataFolder) {
  const std::filesystem::path memory = "/dev/shm";
  std::error_code error;
  if (std::filesystem::is_directory(memory, error))
    return memory / ("cuptoss-server-checks-" + std::to_string(getpid()));
  return dataFolder / "checks";
}

// The deployment's leaderboard identifier, as the game reads it.
std::string mainBoard(const std::filesystem::path& resources) {
  const auto settings = nlohmann::json::parse(
      engine::readOutsideFile(resources / "Services" / "GameServices.json", kLargestSettings), nullptr, false);
  const auto id = settings.is_object() ? settings.find("leaderboard_cup_toss_leader_board") : settings.end();
  if (id == settings.end() || !id->is_string() || id->get<std::string>().empty())
    throw std::runtime_error("Services/GameServices.json names no leaderboard");
  return id->get<std::string>();
}

ConnectionPool::Opener opener(const std::optional<std::string>& database, const ServerOptions& options,
                              const std::filesystem::path& dataFolder) {
  if (database)
    return [url = *database, timeout = options.queryTimeoutMs] {
      return std::make_unique<PostgresConnection>(url, timeout);
    };
  return [file = dataFolder / "cuptoss.sqlite"] { return std::make_unique<SqliteConnection>(file); };
}

// SIGINT and SIGTERM, blocked in this thread and every one it starts after,
// so that only the thread of stopOnSignal takes them.
sigset_t blockStopSignals() {
  sigset_t signals;
  sigemptyset(&signals);
  sigaddset(&signals, SIGINT);
  sigaddset(&signals, SIGTERM);
  pthread_sigmask(SIG_BLOCK, &signals, nullptr);
  return signals;
}

// Stops the server at one of `signals`. A stop that comes before the server
// runs would be lost, so it waits for the server to run, or for `ended`.
std::thread stopOnSignal(httplib::Server& http, const sigset_t& signals, const std::atomic<bool>& ended) {
  return std::thread([&http, &ended, signals] {
    int signal = 0;
    sigwait(&signals, &signal);
    while (!http.is_running() && !ended) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    http.stop();
  });
}

// What a request that failed on the database or in the server is told.
const char* failureBody(int status) {
  if (status == 503) return "{\"error\":\"the database is unavailable: try again\"}";
  // Nothing was written; the reads go on meanwhile.
  if (status == 507) return "{\"error\":\"the database's disk is full: nothing was written, try again later\"}";
  return "{\"error\":\"the server failed\"}";
}

void installHandlers(httplib::Server& http, ApiRoutes& api, FriendMatchRoutes& friends,
                     const std::optional<StaticFiles>& web, RequestLog& log,
                     const std::function<std::string()>& metrics, std::ostream& err) {
  http.set_default_headers({{"X-Content-Type-Options", "nosniff"}});
  http.set_pre_routing_handler([&api](const httplib::Request& request, httplib::Response& response) {
    RequestLog::started();
    return api.overRate(request, response) ? httplib::Server::HandlerResponse::Handled
                                           : httplib::Server::HandlerResponse::Unhandled;
  });
  http.set_logger([&api, &log](const httplib::Request& request, const httplib::Response& response) {
    log.answered(api.address(request), request, response);
  });
  api.install(http);
  friends.install(http);
  http.Get("/metrics", [metrics](const httplib::Request&, httplib::Response& response) {
    response.set_content(metrics(), "text/plain; version=0.0.4");
  });
  http.Get(".*", [&web](const httplib::Request& request, httplib::Response& response) {
    if (!web || !web->serve(request, response)) {
      response.status = 404;
      response.set_content("{\"error\":\"not found\"}", "application/json");
    }
  });
  http.set_exception_handler(
      [&err](const httplib::Request&, httplib::Response& response, const std::exception_ptr& thrown) {
        std::string why = "unknown";
        int status = 500;
        try {
          std::rethrow_exception(thrown);
        } catch (const SqlError& error) {
          why = error.what();
          status = error.diskFull() ? 507 : 503;
        } catch (const std::exception& error) {
          why = error.what();
        }
        err << "cuptoss-server: error: " << why << "\n";
        response.status = status;
        response.set_content(failureBody(status), "application/json");
      });
}

}  // namespace

int runServerProgram(const std::vector<std::string>& arguments, std::ostream& out, std::ostream& err) {
  ServerOptions options;
  try {
    options = parseServerCommandLine(arguments);
  } catch (const ServerUsageError& error) {
    err << "cuptoss-server: " << error.what() << "\n" << serverUsageText();
    return 2;
  }
  if (options.help) {
    out << serverUsageText();
    return 0;
  }
  if (options.version) {
    out << "cuptoss-server " << CUPTOSS_VERSION << "\n";
    return 0;
  }
  // A peer that goes away is an error of the write to it.
  signal(SIGPIPE, SIG_IGN);
  try {
    const std::filesystem::path dataFolder = options.dataDir.value_or(defaultDataFolder());
    std::filesystem::create_directories(dataFolder);
    const std::filesystem::path resources = app::contentFolder(options.assetsDir) / "Resources";
    ApiSettings settings{mainBoard(resources), options.ticketSeconds, options.behindProxy,
                         std::chrono::milliseconds(options.verdictWaitMs)};
    std::optional<StaticFiles> web;
    if (options.webDir) web.emplace(*options.webDir);
    // Forked first, while this process has no other thread.
    const unsigned verifierCount = options.verifiers != 0 ? options.verifiers
                                                          : std::max(1u, std::thread::hardware_concurrency());
    VerifierPool verifiers(verifierCount, resources, checksFolder(dataFolder), VerifierLimits{});
    const sigset_t stopSignals = blockStopSignals();

    const std::size_t poolSize = options.pool != 0 ? options.pool : options.threads + verifierCount;
    ConnectionPool pool(opener(options.database, options, dataFolder), poolSize,
                        std::chrono::milliseconds(options.queryTimeoutMs));
    std::optional<ConnectionPool> boardReads;
    if (options.readDatabase)
      boardReads.emplace(opener(options.readDatabase, options, dataFolder), poolSize,
                         std::chrono::milliseconds(options.queryTimeoutMs));
    Storage storage(pool, boardReads ? &*boardReads : nullptr);
    const int schema = storage.migrate();
    RateLimits rates(storage, options.rates);
    Metrics metrics;
    BoardCache boards(std::chrono::milliseconds(options.boardCacheMs));
    SubmissionQueue queue(storage, verifiers, metrics, boards, {verifierCount, options.claimSeconds}, err);
    ApiRoutes api(storage, queue, rates, boards, settings);
    FriendMatchStore friendMatches(pool);
    FriendMatchSettings friendSettings;
    friendSettings.turnSeconds = options.turnSeconds;
    friendSettings.mostWaiting = options.threads / 2;
    FriendMatchRoutes friends(storage, friendMatches, verifiers, friendSettings);

    httplib::Server http;
    const unsigned threads = options.threads;
    http.new_task_queue = [threads] { return new httplib::ThreadPool(threads); };
    http.set_payload_max_length(kLargestBody);
    http.set_read_timeout(kSocketSeconds);
    http.set_write_timeout(kSocketSeconds);
    http.set_keep_alive_timeout(kSocketSeconds);
    http.set_keep_alive_max_count(1000);
    http.set_tcp_nodelay(true);
    RequestLog log(out, metrics);
    const auto metricsText = [&] {
      const ConnectionPool::Use use = pool.use();
      return metrics.text({storage.pendingSubmissions(), use.lent, use.idle, use.largest, storage.standbyLagSeconds()});
    };
    installHandlers(http, api, friends, web, log, metricsText, err);

    // The library listens with a backlog of 5, which drops the connections of
    // a burst; listening again on its socket takes a longer queue.
    int listening = -1;
    http.set_socket_options([&listening](int socket) {
      const int yes = 1;
      setsockopt(socket, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
      listening = socket;
    });
    const int port = options.port == 0 ? http.bind_to_any_port(options.host) : options.port;
    if (port < 0 || (options.port != 0 && !http.bind_to_port(options.host, port))) {
      err << "cuptoss-server: cannot listen on " << options.host << ":" << options.port << "\n";
      return 1;
    }
    if (listening >= 0) listen(listening, kListenBacklog);
    std::atomic<bool> ended = false;
    std::thread signals = stopOnSignal(http, stopSignals, ended);
    out << "cuptoss-server: listening on http://" << options.host << ":" << port << "/ ("
        << (options.database ? "PostgreSQL" : "SQLite in " + dataFolder.string()) << ", schema " << schema << ", "
        << verifierCount << " replay checkers)" << std::endl;
    http.listen_after_bind();
    // Stopped by a signal, or failed: the waiting thread ends either way.
    ended = true;
    kill(getpid(), SIGTERM);
    signals.join();
    return 0;
  } catch (const std::exception& error) {
    err << "cuptoss-server: " << error.what() << "\n";
    return 1;
  }
}

}  // namespace server
