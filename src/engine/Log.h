// The program's log: plain text lines, and subscribers that see every line.
#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace engine {

class Log {
 public:
  using Subscriber = std::function<void(std::string_view line)>;
  using SubscriptionId = int;

  static void write(std::string_view line);
  static SubscriptionId subscribe(Subscriber subscriber);
  static void unsubscribe(SubscriptionId id);
};

// Keeps a subscription for the lifetime of the owner.
class LogSubscription {
 public:
  explicit LogSubscription(Log::Subscriber subscriber) : id_(Log::subscribe(std::move(subscriber))) {}
  ~LogSubscription() { Log::unsubscribe(id_); }
  LogSubscription(const LogSubscription&) = delete;
  LogSubscription& operator=(const LogSubscription&) = delete;

 private:
  Log::SubscriptionId id_;
};

}  // namespace engine
