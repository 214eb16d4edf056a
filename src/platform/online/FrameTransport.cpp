/*
 * Lets the game's thread queue requests and collect their answers while a worker thread runs the
 * blocking exchanges one by one. send() fills `waiting_`, work() turns each entry into an answered
 * one, and poll() runs the callbacks on its caller's thread. One mutex guards both queues and the
 * stop flag. In the page the plain transport is handed out as it is.
 */
#include "platform/online/FrameTransport.h"

#ifndef __EMSCRIPTEN__
#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>
#include <utility>
#include <vector>
#endif

namespace online {

#ifdef __EMSCRIPTEN__
std::unique_ptr<HttpTransport> makeFrameTransport(const ServerAddress& address) { return makeHttpTransport(address); }
#else
namespace {

class OffThreadTransport : public HttpTransport {
 public:
  explicit OffThreadTransport(std::unique_ptr<HttpTransport> http)
      : http_(std::move(http)), worker_([this] { work(); }) {}
  // A long poll under way would hold the game's end for its whole wait.
  ~OffThreadTransport() override {
    {
      std::lock_guard lock(mutex_);
      stopping_ = true;
    }
    wake_.notify_one();
    // Ends the exchange under way, which the flag alone cannot do; join() would otherwise sit out
    // its wait.
    http_->stop();
    worker_.join();
  }
  OffThreadTransport(const OffThreadTransport&) = delete;
  OffThreadTransport& operator=(const OffThreadTransport&) = delete;

  void send(const HttpRequest& request, Answered answered) override {
    {
      std::lock_guard lock(mutex_);
      waiting_.emplace_back(request, std::move(answered));
    }
    wake_.notify_one();
  }

  void poll() override {
    std::vector<std::pair<Answered, HttpReply> > answers;
    {
      std::lock_guard lock(mutex_);
      // Swapped out so that the callbacks run unlocked: one that calls send() again would
      // otherwise lock the same mutex twice.
      answers.swap(answered_);
    }
    for (auto& [answered, reply] : answers) answered(std::move(reply));
  }

 private:
  void work() {
    std::unique_lock lock(mutex_);
    while (true) {
      wake_.wait(lock, [this] { return stopping_ || !waiting_.empty(); });
      // Stopping comes before waiting requests, which are then dropped.
      if (stopping_) return;
      auto [request, answered] = std::move(waiting_.front());
      waiting_.pop_front();
      // Unlocked for the exchange, so that send() and poll() do not wait for the network.
      lock.unlock();
      HttpReply reply;
      // Capturing the local by reference holds because this transport answers before its send()
      // returns.
      http_->send(request, [&reply](HttpReply given) { reply = std::move(given); });
      lock.lock();
      answered_.emplace_back(std::move(answered), std::move(reply));
    }
  }

  std::unique_ptr<HttpTransport> http_;
  std::mutex mutex_;
  std::condition_variable wake_;
  bool stopping_ = false;
  std::deque<std::pair<HttpRequest, Answered> > waiting_;
  std::vector<std::pair<Answered, HttpReply> > answered_;
  std::thread worker_;  // last: it reads the members above
};

}  // namespace

std::unique_ptr<HttpTransport> makeFrameTransport(const ServerAddress& address) {
  return std::make_unique<OffThreadTransport>(makeHttpTransport(address));
}
#endif

}  // namespace online
