#include "engine/Log.h"

#include <utility>
#include <vector>

namespace engine {
namespace {

struct Entry {
  Log::SubscriptionId id;
  Log::Subscriber subscriber;
};

std::vector<Entry>& subscribers() {
  static std::vector<Entry> list;
  return list;
}

}  // namespace

void Log::write(std::string_view line) {
  // Copy so that a subscriber may unsubscribe (or subscribe) while being told.
  const std::vector<Entry> current = subscribers();
  for (const Entry& entry : current) entry.subscriber(line);
}

Log::SubscriptionId Log::subscribe(Subscriber subscriber) {
  static SubscriptionId next = 1;
  subscribers().push_back({next, std::move(subscriber)});
  return next++;
}

void Log::unsubscribe(SubscriptionId id) {
  std::erase_if(subscribers(), [id](const Entry& entry) { return entry.id == id; });
}

}  // namespace engine
