// A real cuptoss-server on a loopback port, on SQLite in a folder of the
// test's, for the test's lifetime or until it is killed.
#pragma once

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <regex>
#include <string>

namespace testing_support {

class ServerProcess {
 public:
  // Port 0: the server picks a free one.
  ServerProcess(const std::filesystem::path& dataFolder, int port = 0) {
    std::filesystem::create_directories(dataFolder / "web");
    int out[2];
    if (::pipe(out) != 0) return;
    pid_ = ::fork();
    if (pid_ == 0) {
      ::dup2(out[1], STDOUT_FILENO);
      ::close(out[0]);
      const std::string listen = "127.0.0.1:" + std::to_string(port);
      const std::string data = dataFolder.string(), web = (dataFolder / "web").string();
      ::execl(CUPTOSS_SERVER_PROGRAM, CUPTOSS_SERVER_PROGRAM, "--listen", listen.c_str(), "--data-dir", data.c_str(),
              "--web", web.c_str(), "--verifiers", "1", static_cast<char*>(nullptr));
      ::_exit(127);
    }
    ::close(out[1]);
    // Its first line names the address it listens on.
    std::string line;
    char c = 0;
    while (::read(out[0], &c, 1) == 1 && c != '\n') line += c;
    ::close(out[0]);
    std::smatch found;
    if (std::regex_search(line, found, std::regex(R"(http://127\.0\.0\.1:(\d+)/)"))) port_ = std::stoi(found[1]);
  }
  ~ServerProcess() { stop(SIGTERM); }
  ServerProcess(const ServerProcess&) = delete;
  ServerProcess& operator=(const ServerProcess&) = delete;

  int port() const { return port_; }  // 0 when it did not start
  std::string url() const { return "http://127.0.0.1:" + std::to_string(port_); }

  void stop(int signal) {
    if (pid_ <= 0) return;
    ::kill(pid_, signal);
    ::waitpid(pid_, nullptr, 0);
    pid_ = -1;
  }

 private:
  pid_t pid_ = -1;
  int port_ = 0;
};

}  // namespace testing_support
