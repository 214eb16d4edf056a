// Observable events ("scene", "sound", "label", "service", ...) for the
// harness that records them. Without a sink an event costs one test.
#pragma once

#include <functional>
#include <string_view>

namespace engine {

class Trace {
 public:
  using Sink = std::function<void(std::string_view kind, std::string_view detail)>;

  static void setSink(Sink sink) { sink_() = std::move(sink); }
  static bool enabled() { return static_cast<bool>(sink_()); }
  static void emit(std::string_view kind, std::string_view detail) {
    if (sink_()) sink_()(kind, detail);
  }

 private:
  static Sink& sink_() {
    static Sink sink;
    return sink;
  }
};

}  // namespace engine
