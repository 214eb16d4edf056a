/*
 * Lets a seeded event source play on a canvas with two buttons and counts the clicks each one
 * gets, then compares the raw event lists of two seeds. The first test goes through the backend,
 * so the events pass through the game's own pointer handling; the second calls the monkey
 * directly, frame by frame.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "engine/Component.h"
#include "engine/Pointer.h"
#include "engine/SceneObject.h"
#include "engine/UiElement.h"
#include "engine/UiImage.h"
#include "platform/headless/HeadlessBackend.h"
#include "platform/headless/Monkey.h"
#include "support/RuntimeTest.h"

namespace {

// Counts the clicks that the pointer system delivers to its object; the tests read the count
// straight from the field.
class ClickCounter : public engine::ComponentOf<ClickCounter>, public engine::PointerHandler {
 public:
  void onPointerClick(const engine::PointerEvent&) override { ++clicks; }
  int clicks = 0;
};

// A button over the left half of the screen, another over the right half.
ClickCounter& addHalfScreenButton(engine::World& world, engine::SceneObject& canvas, const char* name, float left) {
  // With anchor and pivot both at (0, 0), the position set below is the button's lower-left
  // corner, so left = 0 or half the reference width gives two halves that do not overlap.
  auto& element = world.createObject(name, &canvas).addComponent<engine::UiImage>();
  element.anchor = {0, 0};
  element.pivot = {0, 0};
  element.size = {engine::UiCanvas::kReferenceWidth / 2, engine::UiCanvas::kReferenceHeight};
  element.object().setLocalPosition({left, 0, 0});
  return element.object().addComponent<ClickCounter>();
}

std::vector<headless::ScriptedEvent> monkeyEvents(std::uint64_t seed, const engine::World& world, int frames) {
  headless::Monkey monkey(seed);
  std::vector<headless::ScriptedEvent> events;
  // One monkey serves the whole run and adds to one list, so events stay in frame order.
  for (int frame = 1; frame <= frames; ++frame) monkey.eventsFor(frame, world, {1080, 1920}, events);
  return events;
}

}  // namespace

class MonkeyTest : public testing_support::RuntimeTest {};

TEST_F(MonkeyTest, ItTapsShownButtonsButNeverASparedOne) {
  ClickCounter* spared = nullptr;
  ClickCounter* other = nullptr;
  start([&](engine::World& world) {
    engine::SceneObject& canvas = world.createObject("Canvas");
    canvas.addComponent<engine::UiCanvas>();
    spared = &addHalfScreenButton(world, canvas, "btnQuit", 0);
    other = &addHalfScreenButton(world, canvas, "btnOther", engine::UiCanvas::kReferenceWidth / 2);
  });
  headless::HeadlessBackend backend;
  backend.setMonkey(headless::Monkey(5, {"btnQuit"}));
  backend.run(runtime(), 20000);
  EXPECT_EQ(spared->clicks, 0);
  // Without this the zero above would prove nothing, since a monkey that never taps would also
  // pass.
  EXPECT_GT(other->clicks, 10);
}

TEST_F(MonkeyTest, OneSeedGivesOneRunAndEveryKindOfEvent) {
  start([](engine::World&) {});
  const auto first = monkeyEvents(3, runtime().world(), 20000);
  const auto second = monkeyEvents(3, runtime().world(), 20000);
  const auto other = monkeyEvents(4, runtime().world(), 20000);
  const auto lines = [](const std::vector<headless::ScriptedEvent>& events) {
    std::string text;
    for (const auto& event : events) text += headless::formatEvent(event) + "\n";
    return text;
  };
  EXPECT_EQ(lines(first), lines(second));
  EXPECT_NE(lines(first), lines(other));
  using Kind = headless::ScriptedEvent::Kind;
  for (Kind kind : {Kind::Down, Kind::Move, Kind::Up, Kind::Key, Kind::FocusLost, Kind::Resize})
    EXPECT_TRUE(std::any_of(first.begin(), first.end(), [kind](const auto& event) { return event.kind == kind; }))
        << static_cast<int>(kind);
}
