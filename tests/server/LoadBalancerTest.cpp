// Instances behind Debian's haproxy on loopback answer alike: a ticket taken
// from one instance is redeemed on another, on SQLite and on PostgreSQL.
#include <gtest/gtest.h>

#include <netinet/in.h>
#include <sys/socket.h>

#include <chrono>
#include <nlohmann/json.hpp>
#include <thread>

#include "server/RecordedMatch.h"
#include "server/ServerProcess.h"
#include "support/TempFolder.h"

namespace {

using nlohmann::json;
using testing_support::Engine;

// A port nothing listens on now.
int freePort() {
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

// haproxy in the foreground, sending each request to the next instance in turn.
class Balancer {
 public:
  Balancer(const std::filesystem::path& folder, const std::vector<int>& ports) : port_(freePort()) {
    const std::filesystem::path config = folder / "haproxy.cfg";
    std::ofstream out(config);
    out << "defaults\n  mode http\n  timeout connect 5s\n  timeout client 60s\n  timeout server 60s\n"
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

  httplib::Client client() const {
    httplib::Client http("127.0.0.1", port_);
    http.set_read_timeout(60);
    return http;
  }

 private:
  int port_;
  pid_t pid_ = 0;
};

class LoadBalancerTest : public ::testing::TestWithParam<Engine> {};

TEST_P(LoadBalancerTest, ATicketTakenFromOneInstanceIsRedeemedOnAnother) {
  testing_support::TempFolder folder;
  std::optional<testing_support::PostgresDatabase> database;
  if (GetParam() == Engine::Postgres) database.emplace();
  const auto url = database ? std::optional<std::string>(database->url()) : std::nullopt;
  testing_support::ServerProcess one(folder.path() / "server", url), two(folder.path() / "server", url);
  const Balancer balancer(folder.path(), {one.port(), two.port()});
  httplib::Client http = balancer.client();

  // In turn: the player on one instance, the ticket on the other, the replay on the first.
  const auto player = http.Post("/api/v1/players", json{{"name", "Ann"}}.dump(), "application/json");
  ASSERT_TRUE(player);
  ASSERT_EQ(player->status, 201) << player->body;
  const httplib::Headers bearer = {{"Authorization", "Bearer " + json::parse(player->body).value("token", "")}};
  const auto ticket = http.Post("/api/v1/matches", bearer,
                                json{{"difficulty", "Easy"}, {"level", 1}, {"control", "swipe"}}.dump(),
                                "application/json");
  ASSERT_TRUE(ticket);
  ASSERT_EQ(ticket->status, 201) << ticket->body;
  const json taken = json::parse(ticket->body);
  const auto match = testing_support::recordMatch(folder.path() / "match", "Easy:1", taken.value("seed", 0LL));
  httplib::Headers claim = bearer;
  claim.emplace("X-Cuptoss-Score", std::to_string(match.score));
  const auto verdict =
      http.Post(("/api/v1/matches/" + taken.value("match", "") + "/replay").c_str(), claim, match.replay, "text/plain");
  ASSERT_TRUE(verdict);
  EXPECT_EQ(verdict->status, 200) << verdict->body;
  EXPECT_EQ(json::parse(verdict->body).value("score", -1LL), match.score);

  one.stop();
  two.stop();
  const std::string ticketLine = " POST /api/v1/matches 201 ";
  const std::string replayLine = " POST /api/v1/matches/" + taken.value("match", "") + "/replay 200 ";
  const std::string first = one.output(), second = two.output();
  const bool ticketOnOne = first.find(ticketLine) != std::string::npos;
  EXPECT_NE(ticketOnOne, second.find(ticketLine) != std::string::npos) << first << second;
  EXPECT_NE((ticketOnOne ? second : first).find(replayLine), std::string::npos) << first << second;
}

std::string engineOf(const ::testing::TestParamInfo<Engine>& tested) {
  return testing_support::engineName(tested.param);
}

INSTANTIATE_TEST_SUITE_P(BothEngines, LoadBalancerTest, ::testing::Values(Engine::Sqlite, Engine::Postgres), engineOf);

}  // namespace
