/*
 * Carries HTTP exchanges through JavaScript functions of the page. Until the first poll, a
 * request's answer is read inside send itself; from then on the callback is queued and a later
 * poll delivers the answer. Both ways fetch it with take, which copies it out of the page and
 * deletes it there, so an answer can be read once.
 */
#include <emscripten.h>

#include <optional>
#include <utility>
#include <vector>

#include "platform/online/HttpTransport.h"

namespace online {
namespace {

// Over the page's Module.httpSend (web/pre.js), whose answers wait in the
// page by their exchange's number until read here.
class BrowserTransport : public HttpTransport {
 public:
  explicit BrowserTransport(const ServerAddress& address) : origin_(address.origin()) {}

  void send(const HttpRequest& request, Answered answered) override {
    std::string headers;
    for (const auto& [name, value] : request.headers) headers += name + ": " + value + "\n";
    if (!request.contentType.empty()) headers += "Content-Type: " + request.contentType + "\n";
    const std::string url = origin_ + request.path;
    // The strings are copied into JavaScript during the call, so these temporaries need not
    // outlive it. The last argument is 1 before the first poll and 0 afterwards.
    const int exchange = EM_ASM_INT(
        {
          return Module['httpSend'](UTF8ToString($0), UTF8ToString($1), UTF8ToString($2), UTF8ToString($3, $4),
                                    $5 != 0);
        },
        request.method.c_str(), url.c_str(), headers.c_str(), request.body.data(), request.body.size(), !polled_);
    if (!polled_) {
      if (auto reply = take(exchange)) answered(std::move(*reply));
      return;
    }
    waiting_.push_back({exchange, std::move(answered)});
  }

  void poll() override {
    polled_ = true;
    // An answer may start the next exchange, which waits for the next poll.
    std::vector<Waiting> unanswered;
    // The list is emptied before any callback runs, so a send from within one appends to a fresh
    // list and does not disturb this loop.
    for (Waiting& waiting : std::exchange(waiting_, {})) {
      if (auto reply = take(waiting.exchange))
        waiting.answered(std::move(*reply));
      else
        unanswered.push_back(std::move(waiting));
    }
    // Older exchanges go back in front of those just started, which keeps the list in sending
    // order.
    waiting_.insert(waiting_.begin(), std::make_move_iterator(unanswered.begin()),
                    std::make_move_iterator(unanswered.end()));
  }

 private:
  struct Waiting {
    int exchange = 0;
    Answered answered;
  };

  // The exchange's answer, once it came; the page forgets it then.
  static std::optional<HttpReply> take(int exchange) {
    // The page's number for an exchange without an answer is -1, which keeps it apart from status
    // 0, whose text is an error message.
    const int status = EM_ASM_INT(
        {
          var answer = Module['httpAnswers'][$0];
          return answer ? answer.status : -1;
        },
        exchange);
    if (status < 0) return std::nullopt;
    HttpReply reply;
    reply.status = status;
    std::string& text = status == 0 ? reply.error : reply.body;
    // Sized in UTF-8 bytes, not JavaScript characters: "é!" needs 3. The copy below is allowed one
    // byte more, as stringToUTF8 counts the closing zero in its limit, and that zero lands on the
    // string's own terminator.
    text.resize(
        static_cast<std::size_t>(EM_ASM_INT({ return lengthBytesUTF8(Module['httpAnswers'][$0].text); }, exchange)));
    EM_ASM(
        {
          stringToUTF8(Module['httpAnswers'][$0].text, $1, $2 + 1);
          delete Module['httpAnswers'][$0];
        },
        exchange, text.data(), text.size());
    return reply;
  }

  std::string origin_;
  bool polled_ = false;  // the frames have started
  std::vector<Waiting> waiting_;
};

}  // namespace

std::unique_ptr<HttpTransport> makeHttpTransport(const ServerAddress& address) {
  return std::make_unique<BrowserTransport>(address);
}

}  // namespace online
