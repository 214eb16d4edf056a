#include "engine/Log.h"

#include <atomic>
#include <deque>
#include <utility>
#include <vector>

#include "engine/PrintableText.h"

namespace engine {
namespace {

struct Entry {
  Log::SubscriptionId id;
  Log::LevelledSubscriber subscriber;
  LogLevel lowest;
};

struct HeldLine {
  LogLevel level;
  std::string text;
};

std::vector<Entry>& subscribers() {
  static std::vector<Entry> list;
  return list;
}

std::deque<HeldLine>& heldLines() {
  static std::deque<HeldLine> lines;
  return lines;
}

std::atomic<std::uint64_t> written{0};

}  // namespace

const char* LogLevelName(LogLevel level) {
  switch (level) {
    case LogLevel::Debug: return "debug";
    case LogLevel::Info: return "info";
    case LogLevel::Warning: return "warning";
    case LogLevel::Error: return "error";
  }
  return "?";
}

void Log::write(LogLevel level, std::string_view line) {
  written.fetch_add(1, std::memory_order_relaxed);
  // A line may quote a name or a file: what reaches a terminal or a trace
  // is one line, and nothing in it acts on the terminal.
  std::string shown = printableText(line);
  if (subscribers().empty()) {
    auto& held = heldLines();
    if (held.size() == kHeldLines) held.pop_front();
    held.push_back({level, std::move(shown)});
    return;
  }
  // Copy so that a subscriber may unsubscribe (or subscribe) while being told.
  const std::vector<Entry> current = subscribers();
  for (const Entry& entry : current)
    if (level >= entry.lowest) entry.subscriber(level, shown);
}

Log::SubscriptionId Log::subscribe(Subscriber subscriber, LogLevel lowest) {
  return subscribe([plain = std::move(subscriber)](LogLevel, std::string_view line) { plain(line); }, lowest);
}

Log::SubscriptionId Log::subscribe(LevelledSubscriber subscriber, LogLevel lowest) {
  static SubscriptionId next = 1;
  const SubscriptionId id = next++;
  subscribers().push_back({id, std::move(subscriber), lowest});
  // Lines held back are told once, to this first listener (through a copy:
  // a listener may subscribe another while being told).
  const Entry listener = subscribers().back();
  const std::deque<HeldLine> held = std::exchange(heldLines(), {});
  for (const HeldLine& line : held)
    if (line.level >= lowest) listener.subscriber(line.level, line.text);
  return id;
}

void Log::unsubscribe(SubscriptionId id) {
  std::erase_if(subscribers(), [id](const Entry& entry) { return entry.id == id; });
}

bool Log::listened() { return !subscribers().empty(); }

std::uint64_t Log::linesWritten() { return written.load(std::memory_order_relaxed); }

}  // namespace engine
