// One line per answered request on the server's output, and its count and
// latency in the metrics. A line holds the time, the client's address, the
// method, the path, the status and the milliseconds taken: never a header,
// a query or a body, so never a token.
#pragma once

#include <mutex>
#include <ostream>
#include <string>

#include "server/Metrics.h"

namespace httplib {
struct Request;
struct Response;
}  // namespace httplib

namespace server {

class RequestLog {
 public:
  RequestLog(std::ostream& out, Metrics& metrics) : out_(out), metrics_(metrics) {}

  // On the request's thread, as its routing begins.
  static void started();
  // On the same thread, once the answer is written.
  void answered(const std::string& address, const httplib::Request& request, const httplib::Response& response);

 private:
  std::ostream& out_;
  Metrics& metrics_;
  std::mutex mutex_;
};

}  // namespace server
