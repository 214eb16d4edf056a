// This instance's last answers to the board pages everybody reads alike
// (no around=me), each kept for a short time. The database stays the only
// state: a page is at most `keep` old, and a score this instance settles
// drops every kept page at once, so its player sees it on the next read.
#pragma once

#include <chrono>
#include <cstdint>
#include <mutex>
#include <optional>
#include <string>
#include <unordered_map>

namespace server {

class BoardCache {
 public:
  using Clock = std::chrono::steady_clock;

  // `keep` of zero keeps nothing.
  explicit BoardCache(std::chrono::milliseconds keep) : keep_(keep) {}

  // What a read is made under: a page made under an older one is not kept.
  std::uint64_t generation();
  std::optional<std::string> find(const std::string& page, Clock::time_point now);
  void keep(const std::string& page, std::string answer, std::uint64_t generation, Clock::time_point now);
  // A board changed: no kept page is current.
  void forget();

 private:
  struct Kept {
    std::string answer;
    Clock::time_point made;
  };

  std::chrono::milliseconds keep_;
  std::mutex mutex_;
  std::uint64_t generation_ = 0;
  std::unordered_map<std::string, Kept> pages_;
};

}  // namespace server
