// Debian's haproxy in the foreground on a free loopback port, sending each
// request to the next instance in turn, each on a connection of its own. A
// request that cannot connect to an instance (one killed, say) is tried on
// another.
#pragma once

#include <netinet/in.h>
#include <signal.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <httplib.h>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

extern char** environ;

namespace testing_support {

// A port nothing listens on now.
inline int freePort() {
  const int probe = socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t size = sizeof address;
  if (bind(probe, reinterpret_cast<sockaddr*>(&address), size) != 0 ||
      getsockname(probe, reinterpret_cast<sockaddr*>(&address), &size) != 0)
    throw std::runtime_error("no free loopback port");
  close(probe);
  return ntohs(address.sin_port);
}

class Balancer {
 public:
  Balancer(const std::filesystem::path& folder, const std::vector<int>& ports) : port_(freePort()) {
    const std::filesystem::path config = folder / "haproxy.cfg";
    std::ofstream out(config);
    out << "defaults\n  mode http\n  timeout connect 5s\n  timeout client 60s\n  timeout server 60s\n"
        << "  retries 3\n  option redispatch 1\n"
        // An idle kept connection holds one of an instance's few threads until it times out.
        << "  option http-server-close\n"
        << "frontend web\n  bind 127.0.0.1:" << port_ << "\n  default_backend cuptoss\n"
        << "backend cuptoss\n  balance roundrobin\n";
    for (const int port : ports) out << "  server s" << port << " 127.0.0.1:" << port << "\n";
    out.close();
    std::vector<std::string> arguments = {"/usr/sbin/haproxy", "-db", "-q", "-f", config.string()};
    std::vector<char*> argv;
    argv.reserve(arguments.size() + 1);
    for (std::string& argument : arguments) argv.push_back(argument.data());
    argv.push_back(nullptr);
    if (posix_spawn(&pid_, argv[0], nullptr, nullptr, argv.data(), environ) != 0)
      throw std::runtime_error("haproxy did not start: install it (scripts/install-deps)");
    for (int wait = 0; wait < 100 && !httplib::Client("127.0.0.1", port_).Get("/healthz"); ++wait)
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  ~Balancer() {
    kill(pid_, SIGTERM);
    waitpid(pid_, nullptr, 0);
  }
  Balancer(const Balancer&) = delete;
  Balancer& operator=(const Balancer&) = delete;

  int port() const { return port_; }
  httplib::Client client() const {
    httplib::Client http("127.0.0.1", port_);
    http.set_read_timeout(60);
    // A body written after its headers would otherwise wait on the peer's delayed ACK.
    http.set_tcp_nodelay(true);
    return http;
  }

 private:
  int port_;
  pid_t pid_ = 0;
};

}  // namespace testing_support
