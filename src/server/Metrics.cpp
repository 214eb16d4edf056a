/*
 * Counts answered requests and checked replays in memory and writes them out as one Prometheus
 * text page. A path passed through routeOf becomes one of a small, fixed set of route names, which
 * keeps the number of label values, and so of map entries, bounded when countRequest is given its
 * result. Both counting methods and the page writer take the same mutex, so a scrape shows
 * counters that belong together. Values measured at the scrape come in through Gauges and are not
 * kept here.
 */
#include "server/Metrics.h"

#include <algorithm>
#include <sstream>

namespace server {
namespace {

// Routes whose last part (or the one before "/replay") is an id.
constexpr std::array<const char*, 4> kRoutesWithIds = {"/api/v1/matches/", "/api/v1/submissions/", "/api/v1/boards/",
                                                       "/api/v1/replays/"};
constexpr std::array<const char*, 7> kPlainRoutes = {"/api/v1/players", "/api/v1/players/me", "/api/v1/matches",
                                                     "/api/v1/boards",  "/api/v1/daily",      "/healthz",
                                                     "/metrics"};

// A label's value, quoted as the format wants.
std::string quoted(const std::string& text) {
  std::string out = "\"";
  for (const char c : text) {
    // A quote or backslash gets a backslash before it and a newline becomes two characters, so a
    // value cannot end its label or its line early.
    if (c == '"' || c == '\\') out += '\\';
    if (c == '\n') {
      out += "\\n";
      continue;
    }
    out += c;
  }
  return out + "\"";
}

// "the replay cannot be read: line 3 ..." counts as "the replay cannot be read".
std::string reasonKind(const std::string& reason) {
  // find gives npos, the largest size, for a mark that is absent, so min picks whichever mark
  // comes first and keeps the whole reason when there is neither. Cutting the details stops text
  // taken from a replay from making a new label for each upload.
  return reason.substr(0, std::min(reason.find(':'), reason.find(" (")));
}

}  // namespace

std::string routeOf(const std::string& path) {
  if (std::find(kPlainRoutes.begin(), kPlainRoutes.end(), path) != kPlainRoutes.end()) return path;
  for (const char* prefix : kRoutesWithIds) {
    const std::string start = prefix;
    // A prefix with nothing after it names no id, so "/api/v1/matches/" ends up as "/api/other".
    if (!path.starts_with(start) || path.size() == start.size()) continue;
    const std::string rest = path.substr(start.size());
    if (rest.find('/') == std::string::npos) return start + "{id}";
    // 7 is the length of "/replay", and the first slash must be the one that starts it.
    // "42/replay" has 9 characters and its slash at 2, so it passes; "4/2/replay" does not.
    if (start == "/api/v1/matches/" && rest.ends_with("/replay") && rest.find('/') == rest.size() - 7)
      return start + "{id}/replay";
  }
  return path.starts_with("/api/") ? "/api/other" : "static";
}

void Metrics::countRequest(const std::string& route, int status, double seconds) {
  // The first bound not below the time, so a bound holds its own value: 0.005 gives index 2, 0.03
  // gives index 5 (0.05).
  const auto bucket = std::lower_bound(kBuckets.begin(), kBuckets.end(), seconds) - kBuckets.begin();
  const std::lock_guard lock(mutex_);
  ++requests_[{route, status}];
  Latencies& latencies = latencies_[route];
  // A time above the last bound, 30 seconds, gives an index past the array. It is kept only in the
  // count and the sum, and the "+Inf" line shows it through the count.
  if (bucket < static_cast<std::ptrdiff_t>(kBuckets.size())) ++latencies.atMost[static_cast<std::size_t>(bucket)];
  ++latencies.count;
  latencies.sum += seconds;
}

void Metrics::countCheck(const std::string& reason) {
  const std::lock_guard lock(mutex_);
  if (reason.empty())
    ++accepted_;
  else
    ++refusals_[reasonKind(reason)];
}

std::string Metrics::text(const Gauges& gauges) {
  std::ostringstream out;
  const std::lock_guard lock(mutex_);
  out << "# HELP cuptoss_requests_total Requests answered, by route and status.\n"
         "# TYPE cuptoss_requests_total counter\n";
  for (const auto& [key, count] : requests_)
    out << "cuptoss_requests_total{route=" << quoted(key.first) << ",status=\"" << key.second << "\"} " << count
        << "\n";
  out << "# HELP cuptoss_request_seconds Time from a request's routing to its answer written.\n"
         "# TYPE cuptoss_request_seconds histogram\n";
  for (const auto& [route, latencies] : latencies_) {
    // The format wants each bucket to include the smaller ones, so the stored counts are added up
    // here, afresh for each route: 2, 0, 3 are written as 2, 2, 5.
    std::int64_t below = 0;
    for (std::size_t bucket = 0; bucket < kBuckets.size(); ++bucket) {
      below += latencies.atMost[bucket];
      out << "cuptoss_request_seconds_bucket{route=" << quoted(route) << ",le=\"" << kBuckets[bucket] << "\"} " << below
          << "\n";
    }
    out << "cuptoss_request_seconds_bucket{route=" << quoted(route) << ",le=\"+Inf\"} " << latencies.count << "\n"
        << "cuptoss_request_seconds_sum{route=" << quoted(route) << "} " << latencies.sum << "\n"
        << "cuptoss_request_seconds_count{route=" << quoted(route) << "} " << latencies.count << "\n";
  }
  // Summed from the reasons instead of counted apart, so the two totals cannot disagree.
  std::int64_t refused = 0;
  for (const auto& [reason, count] : refusals_) refused += count;
  out << "# HELP cuptoss_checks_total Replays checked by this instance, by verdict.\n"
         "# TYPE cuptoss_checks_total counter\n"
      << "cuptoss_checks_total{verdict=\"accepted\"} " << accepted_ << "\n"
      << "cuptoss_checks_total{verdict=\"refused\"} " << refused << "\n"
      << "# HELP cuptoss_refusals_total Replays refused by this instance, by reason.\n"
         "# TYPE cuptoss_refusals_total counter\n";
  for (const auto& [reason, count] : refusals_)
    out << "cuptoss_refusals_total{reason=" << quoted(reason) << "} " << count << "\n";
  out << "# HELP cuptoss_queue_depth Replays stored and waiting for their check, over all instances.\n"
         "# TYPE cuptoss_queue_depth gauge\n"
      << "cuptoss_queue_depth " << gauges.queueDepth << "\n"
      << "# HELP cuptoss_pool_connections This instance's database connections, lent or idle.\n"
         "# TYPE cuptoss_pool_connections gauge\n"
      << "cuptoss_pool_connections{state=\"lent\"} " << gauges.poolLent << "\n"
      << "cuptoss_pool_connections{state=\"idle\"} " << gauges.poolIdle << "\n"
      << "# HELP cuptoss_pool_size The most connections this instance opens.\n"
         "# TYPE cuptoss_pool_size gauge\n"
      << "cuptoss_pool_size " << gauges.poolLargest << "\n";
  // Without a standby the gauge is left out, since a 0 would read as a standby that is fully
  // caught up.
  if (gauges.standbyLag)
    out << "# HELP cuptoss_standby_lag_seconds How far the board reads' standby is behind the primary.\n"
           "# TYPE cuptoss_standby_lag_seconds gauge\n"
        << "cuptoss_standby_lag_seconds " << *gauges.standbyLag << "\n";
  return out.str();
}

}  // namespace server
