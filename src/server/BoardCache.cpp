#include "server/BoardCache.h"

#include <iterator>

namespace server {
namespace {

// Pages are a board, a window and a limit: a day holds a few hundred. Past
// this many, the expired ones go.
constexpr std::size_t kPrunedPast = 512;

}  // namespace

std::uint64_t BoardCache::generation() {
  const std::lock_guard lock(mutex_);
  return generation_;
}

std::optional<std::string> BoardCache::find(const std::string& page, Clock::time_point now) {
  const std::lock_guard lock(mutex_);
  const auto found = pages_.find(page);
  if (found == pages_.end() || now - found->second.made >= keep_) return std::nullopt;
  return found->second.answer;
}

void BoardCache::keep(const std::string& page, std::string answer, std::uint64_t generation, Clock::time_point now) {
  if (keep_.count() == 0) return;
  const std::lock_guard lock(mutex_);
  if (generation != generation_) return;
  if (pages_.size() >= kPrunedPast)
    for (auto at = pages_.begin(); at != pages_.end();)
      at = now - at->second.made >= keep_ ? pages_.erase(at) : std::next(at);
  pages_.insert_or_assign(page, Kept{std::move(answer), now});
}

void BoardCache::forget() {
  const std::lock_guard lock(mutex_);
  ++generation_;
  pages_.clear();
}

}  // namespace server
