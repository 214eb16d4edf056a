// A cuptoss-server process on a free loopback port, on SQLite in a data
// folder of the test's or on a fresh PostgreSQL database of the test
// cluster, stopped with SIGTERM at the end. What it prints is kept.
#pragma once

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <httplib.h>
#include <atomic>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "server/PostgresConnection.h"
#include "server/Secrets.h"

extern char** environ;

namespace testing_support {

enum class Engine { Sqlite, Postgres };

inline const char* engineName(Engine engine) { return engine == Engine::Sqlite ? "SQLite" : "PostgreSQL"; }

// A database of its own in the cluster the test command started, stored
// in `tablespace` (an empty folder) when given; dropped at the end.
class PostgresDatabase {
 public:
  explicit PostgresDatabase(const std::optional<std::filesystem::path>& tablespace = std::nullopt) {
    std::ifstream state(CUPTOSS_POSTGRES_STATE);
    std::string line;
    while (std::getline(state, line))
      if (line.starts_with("url=")) clusterUrl_ = line.substr(4);
    if (clusterUrl_.empty())
      throw std::runtime_error("no test PostgreSQL cluster: " CUPTOSS_POSTGRES_STATE " names none");
    name_ = "test_" + server::randomHex(8);
    server::PostgresConnection cluster(clusterUrl_);
    if (tablespace) {
      // The cluster's own user writes there: the owner of its socket folder.
      const auto host = clusterUrl_.find("host=") + 5;
      struct stat owner {};
      stat(clusterUrl_.substr(host, clusterUrl_.find('&', host) - host).c_str(), &owner);
      if (chown(tablespace->c_str(), owner.st_uid, owner.st_gid) != 0)
        throw std::runtime_error("cannot hand " + tablespace->string() + " to the cluster's user");
      cluster.run("CREATE TABLESPACE " + name_ + " LOCATION '" + tablespace->string() + "'", {});
      tablespace_ = true;
    }
    cluster.run("CREATE DATABASE " + name_ + (tablespace_ ? " TABLESPACE " + name_ : ""), {});
  }
  ~PostgresDatabase() {
    try {
      server::PostgresConnection cluster(clusterUrl_);
      cluster.run("DROP DATABASE " + name_ + " WITH (FORCE)", {});
      if (tablespace_) cluster.run("DROP TABLESPACE " + name_, {});
    } catch (const server::SqlError&) {
      // The cluster goes at the end of the run anyway.
    }
  }
  PostgresDatabase(const PostgresDatabase&) = delete;
  PostgresDatabase& operator=(const PostgresDatabase&) = delete;

  std::string url() const {
    const auto query = clusterUrl_.find('?');
    return "postgresql:///" + name_ + clusterUrl_.substr(query);
  }

 private:
  std::string clusterUrl_;
  std::string name_;
  bool tablespace_ = false;
};

class ServerProcess {
 public:
  // `more`: further flags. Throws when the server does not come up.
  ServerProcess(const std::filesystem::path& dataDir, const std::optional<std::string>& database,
                std::vector<std::string> more = {}) {
    std::vector<std::string> arguments{
        CUPTOSS_SERVER_PROGRAM, "--listen", "127.0.0.1:0", "--data-dir", dataDir.string(),
        "--verifiers",          "2",        "--threads",   "8"};
    if (database) arguments.insert(arguments.end(), {"--database", *database});
    arguments.insert(arguments.end(), more.begin(), more.end());
    int out[2];
    if (pipe(out) != 0) throw std::runtime_error("no pipe");
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, out[0]);
    std::vector<char*> argv;
    for (std::string& argument : arguments) argv.push_back(argument.data());
    argv.push_back(nullptr);
    const int spawned = posix_spawn(&pid_, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    close(out[1]);
    if (spawned != 0) {
      close(out[0]);
      throw std::runtime_error("cuptoss-server did not start");
    }
    const std::string line = firstLine(out[0]);
    reader_ = std::thread([this, fd = out[0]] { keepOutput(fd); });
    const auto at = line.find("127.0.0.1:");
    if (at == std::string::npos) {
      stop();
      reading_ = false;
      reader_.join();
      throw std::runtime_error("cuptoss-server did not listen: \"" + line + "\"");
    }
    port_ = std::stoi(line.substr(at + 10));
  }
  ~ServerProcess() {
    stop();
    reading_ = false;
    reader_.join();
  }
  ServerProcess(const ServerProcess&) = delete;
  ServerProcess& operator=(const ServerProcess&) = delete;

  int port() const { return port_; }
  pid_t pid() const { return pid_; }
  // Its replay checkers, the only processes it starts.
  std::vector<pid_t> checkers() const {
    std::ifstream children("/proc/" + std::to_string(pid_) + "/task/" + std::to_string(pid_) + "/children");
    std::vector<pid_t> found;
    for (pid_t child = 0; children >> child;) found.push_back(child);
    return found;
  }
  httplib::Client client() const {
    httplib::Client http("127.0.0.1", port_);
    http.set_read_timeout(60);
    // A body written after its headers would otherwise wait on the peer's delayed ACK.
    http.set_tcp_nodelay(true);
    return http;
  }
  // What it printed after the line that says where it listens.
  std::string output() {
    const std::lock_guard lock(mutex_);
    return output_;
  }
  // The exit status after SIGTERM.
  int stop() {
    if (pid_ <= 0) return status_;
    kill(pid_, SIGTERM);
    int status = 0;
    waitpid(pid_, &status, 0);
    pid_ = 0;
    status_ = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    return status_;
  }

 private:
  // The line it prints once it listens; it comes within a minute or never.
  static std::string firstLine(int fd) {
    std::string line;
    char c = 0;
    pollfd wanted{fd, POLLIN, 0};
    while (poll(&wanted, 1, 60000) > 0 && read(fd, &c, 1) == 1 && c != '\n') line.push_back(c);
    return line;
  }

  // Until the process and its checkers close it, or the test ends.
  void keepOutput(int fd) {
    pollfd wanted{fd, POLLIN, 0};
    char chunk[4096];
    while (reading_) {
      if (poll(&wanted, 1, 100) <= 0) continue;
      const ssize_t got = read(fd, chunk, sizeof chunk);
      if (got <= 0) break;
      const std::lock_guard lock(mutex_);
      output_.append(chunk, static_cast<std::size_t>(got));
    }
    close(fd);
  }

  pid_t pid_ = 0;
  int port_ = 0;
  int status_ = -1;
  std::atomic<bool> reading_ = true;
  std::mutex mutex_;
  std::string output_;
  std::thread reader_;
};

}  // namespace testing_support
