// The on-screen log console: collects every line the program logs and
// shows them in a movable window over the lower half of the screen. "X"
// closes it and clears the text. The text is measured again only when it
// has changed, so a long session does not slow every frame. An open window
// takes the presses on it, so none of them reaches the game beneath.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "engine/Component.h"
#include "engine/ImmediateGui.h"
#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/Pointer.h"
#include "engine/Ref.h"

namespace game {

class DebuggerWindow : public engine::ComponentOf<DebuggerWindow>,
                       public engine::PointerTarget,
                       public engine::PointerHandler {
 public:
  static constexpr int kWindowId = 100;

  // The most recently created window.
  static DebuggerWindow* Instance() { return instance_.get(); }

  engine::Key OpenKey = engine::Key::Menu;
  bool AutoShow = true;  // open on every message
  bool ShowWindow = false;
  engine::TextStyle TextStyle;

  // Screen pixels, set on creation from the screen size at that moment.
  engine::GuiRect Position;     // the window
  engine::GuiRect CloseButton;  // relative to the window
  engine::GuiRect ScrollView;   // the visible part, relative to the window
  engine::GuiRect RectView;     // the scrolled content; only grows
  engine::Vec2 ScrollPos;

  const std::string& DebuggerLog() const { return Log; }
  void DebuggerLog(std::string text);

  void HandleLog(std::string_view logString);

  bool hitTest(engine::Vec2 pixel) const override;
  int pointerOrder() const override;

 protected:
  void onCreate() override;
  void onUpdate() override;
  void onGui(engine::ImmediateGui& gui) override;

 private:
  struct Measured {
    std::uint64_t revision;
    engine::TextStyle style;
    friend bool operator==(const Measured&, const Measured&) = default;
  };

  // A clone subscribes on its own creation, so a copy holds none.
  struct Subscription {
    std::optional<engine::LogSubscription> held;
    Subscription() = default;
    Subscription(const Subscription&) {}
    Subscription& operator=(const Subscription&) = delete;
  };

  void MeasureLog(engine::ImmediateGui& gui);
  void DrawWindow(engine::ImmediateGui& gui);

  static inline engine::Ref<DebuggerWindow> instance_;

  std::string Log;                 // each message followed by a line break
  std::uint64_t logRevision_ = 0;  // counts the changes of Log
  std::optional<Measured> measured_;
  Subscription subscription_;
};

}  // namespace game
