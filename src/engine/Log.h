// The program's log: plain text lines with a level, and subscribers that see
// every line from the lowest level they ask for, made printable
// (printableText). Lines written while nobody listens (before the program
// has set up its outputs) wait for the next subscriber.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace engine {

// Debug is the game's own diagnostics; a warning is something missing that
// the program plays on without; an error is something that failed.
enum class LogLevel { Debug, Info, Warning, Error };

const char* LogLevelName(LogLevel level);

class Log {
 public:
  using Subscriber = std::function<void(std::string_view line)>;
  using LevelledSubscriber = std::function<void(LogLevel level, std::string_view line)>;
  using SubscriptionId = int;

  static constexpr std::size_t kHeldLines = 256;  // the oldest go first beyond this

  static void write(LogLevel level, std::string_view line);
  static void write(std::string_view line) { write(LogLevel::Info, line); }
  static void debug(std::string_view line) { write(LogLevel::Debug, line); }
  static void warning(std::string_view line) { write(LogLevel::Warning, line); }
  static void error(std::string_view line) { write(LogLevel::Error, line); }

  static SubscriptionId subscribe(Subscriber subscriber, LogLevel lowest = LogLevel::Debug);
  static SubscriptionId subscribe(LevelledSubscriber subscriber, LogLevel lowest = LogLevel::Debug);
  static void unsubscribe(SubscriptionId id);
  static bool listened();
  // Every line written so far, listened to or not.
  static std::uint64_t linesWritten();
};

// Keeps a subscription for the lifetime of the owner.
class LogSubscription {
 public:
  template <typename Callable>
  explicit LogSubscription(Callable subscriber, LogLevel lowest = LogLevel::Debug)
      : id_(Log::subscribe(std::move(subscriber), lowest)) {}
  ~LogSubscription() { Log::unsubscribe(id_); }
  LogSubscription(const LogSubscription&) = delete;
  LogSubscription& operator=(const LogSubscription&) = delete;

 private:
  Log::SubscriptionId id_;
};

}  // namespace engine
