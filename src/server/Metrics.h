// What this instance has served, in the Prometheus text format: requests
// and their latencies by route, replay checks and refusals by reason, and
// at each scrape the queue's depth and the connection pool's use.
#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <utility>

namespace server {

// The route a request's path takes, its ids left out: "/api/v1/boards/{id}".
std::string routeOf(const std::string& path);

class Metrics {
 public:
  static constexpr std::array<double, 12> kBuckets = {0.001, 0.0025, 0.005, 0.01, 0.025, 0.05,
                                                      0.1,   0.25,   0.5,   1.0,  5.0,   30.0};

  void countRequest(const std::string& route, int status, double seconds);
  // `reason` is empty for an accepted replay.
  void countCheck(const std::string& reason);

  // What is measured at the scrape, appended to the counters.
  struct Gauges {
    std::int64_t queueDepth = 0;  // replays waiting, over all instances
    std::size_t poolLent = 0;
    std::size_t poolIdle = 0;
    std::size_t poolLargest = 0;
    std::optional<double> standbyLag;  // seconds; only with a standby for the board reads
  };
  std::string text(const Gauges& gauges);

 private:
  struct Latencies {
    std::array<std::int64_t, kBuckets.size()> atMost{};  // per bucket, not cumulative
    std::int64_t count = 0;
    double sum = 0;
  };

  std::mutex mutex_;
  std::map<std::pair<std::string, int>, std::int64_t> requests_;  // by route and status
  std::map<std::string, Latencies> latencies_;                    // by route
  std::int64_t accepted_ = 0;
  std::map<std::string, std::int64_t> refusals_;  // by reason, its details left out
};

}  // namespace server
