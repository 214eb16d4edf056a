// Observable events ("scene", "sound", "label", "service", ...) for the
// harness that records them. Without a sink an event costs one test.
#pragma once

#include <functional>
#include <string_view>

#include "engine/PrintableText.h"

namespace engine {

class Trace {
 public:
  using Sink = std::function<void(std::string_view kind, std::string_view detail)>;

  // `withUi`: the sink also takes the "ui" events, which cost a walk over
  // the overlay every frame, so only a sink that reads them asks for them.
  static void setSink(Sink sink, bool withUi = false) {
    sink_() = std::move(sink);
    withUi_() = withUi && static_cast<bool>(sink_());
  }
  static bool enabled() { return static_cast<bool>(sink_()); }
  static bool uiEnabled() { return withUi_(); }
  // The detail made printable (printableText): a name in it never splits
  // the event's line or acts on a terminal.
  static void emit(std::string_view kind, std::string_view detail) {
    if (sink_()) sink_()(kind, printableText(detail));
  }

 private:
  static Sink& sink_() {
    static Sink sink;
    return sink;
  }
  static bool& withUi_() {
    static bool withUi = false;
    return withUi;
  }
};

}  // namespace engine
