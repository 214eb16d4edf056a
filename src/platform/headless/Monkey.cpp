/*
 * Appends at most one random input event per call to the caller's list. Each call first counts
 * down the current spell, then either carries on the gesture under way or, at the spell's chance,
 * starts a new action. A press is stored as the gesture, which later calls move and finally lift,
 * so no second action begins while a finger is down. Spells and gestures are counted in calls, so
 * the code needs one call per frame. Every choice draws from the same random source, so the order
 * and number of draws are part of what a seed reproduces.
 */
#include "platform/headless/Monkey.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <utility>

#include "engine/Input.h"
#include "engine/Pointer.h"
#include "engine/SceneObject.h"
#include "engine/World.h"

namespace headless {
namespace {

// The monkey acts in spells, each with its own chance of an action a frame,
// in percent: frantic ones put the screens through their paces, quiet ones
// (no action at all) last as long as a match, so that a match played by a
// player model gets to its win or loss.
constexpr int kSpellChances[] = {0, 1, 5, 25};
constexpr int kShortestSpell = 60;  // frames
constexpr int kLongestSpell = 3600;
constexpr int kLongestQuietSpell = 12000;
constexpr int kLongestDrag = 40;  // frames
// The viewport is 9:16 whatever the window does; from a small phone's to a
// large monitor's.
constexpr int kNarrowest = 90;
constexpr int kWidest = 1440;

engine::Vec2 lerp(engine::Vec2 a, engine::Vec2 b, float t) { return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t}; }

// Whole pixels, so a recording reads back exactly.
engine::Vec2 wholePixels(engine::Vec2 at) { return {std::round(at.x), std::round(at.y)}; }

ScriptedEvent pointerEvent(std::uint64_t frame, ScriptedEvent::Kind kind, engine::Vec2 at) {
  ScriptedEvent event;
  event.frame = frame;
  event.kind = kind;
  event.position = wholePixels(at);
  return event;
}

}  // namespace

void Monkey::eventsFor(std::uint64_t frame, const engine::World& world, engine::Size screen,
                       std::vector<ScriptedEvent>& out) {
  // The counter starts at 0, so the very first call picks a spell. One set to 60 here covers this
  // frame and the 60 after it.
  if (spellLeft_-- == 0) {
    constexpr int kSpells = static_cast<int>(std::size(kSpellChances));
    spellChance_ = kSpellChances[random_.range(0, kSpells)];
    // The upper bound of an integer range is left out of the draw, hence the + 1 that makes the
    // longest length reachable.
    spellLeft_ = random_.range(kShortestSpell, (spellChance_ == 0 ? kLongestQuietSpell : kLongestSpell) + 1);
  }
  // A gesture outlives its spell: a finger that is down when a quiet spell begins is still moved
  // and lifted. A new action needs a draw from 0 to 99 below the chance, so 5 passes for 0 to 4
  // and 0 never passes.
  if (gesture_)
    continueGesture(frame, out);
  else if (random_.range(0, 100) < spellChance_)
    startAction(frame, world, screen, out);
}

// Must only run while a gesture is held. A tap has one frame, so its first step already lifts it,
// on the frame after the press. A drag of 4 frames moves to 1/4, 1/2 and 3/4 of the way, then
// lifts at its end point on the fourth.
void Monkey::continueGesture(std::uint64_t frame, std::vector<ScriptedEvent>& out) {
  Gesture& gesture = *gesture_;
  ++gesture.step;
  if (gesture.step < gesture.frames) {
    const float done = static_cast<float>(gesture.step) / static_cast<float>(gesture.frames);
    out.push_back(pointerEvent(frame, ScriptedEvent::Kind::Move, lerp(gesture.from, gesture.to, done)));
    return;
  }
  out.push_back(pointerEvent(frame, ScriptedEvent::Kind::Up, gesture.to));
  // Comes last because the local reference points into the optional.
  gesture_.reset();
}

Monkey::Action Monkey::pickAction() {
  // By weight: mostly taps on buttons, so the screens change.
  static constexpr std::pair<Action, int> kActions[] = {
      {Action::ButtonTap, 10}, {Action::Tap, 4},       {Action::Drag, 6},
      {Action::Key, 3},        {Action::FocusLoss, 1}, {Action::Resize, 1},
  };
  int total = 0;
  for (const auto& [action, weight] : kActions) total += weight;
  // The weights add up to 25. A pick of 12 is past the 10 of ButtonTap, becomes 2, and falls
  // within the 4 of Tap; a pick of 14 is reduced to 0 and lands on Drag.
  int pick = random_.range(0, total);
  for (const auto& [action, weight] : kActions) {
    if (pick < weight) return action;
    pick -= weight;
  }
  // Not reached, since the pick is below the total.
  return Action::Tap;
}

void Monkey::startAction(std::uint64_t frame, const engine::World& world, engine::Size screen,
                         std::vector<ScriptedEvent>& out) {
  ScriptedEvent event;
  event.frame = frame;
  const Action action = pickAction();
  switch (action) {
    case Action::ButtonTap:
    case Action::Tap:
    case Action::Drag: {
      // The gesture is planned before the spared buttons are checked, so a press that is dropped
      // has still used its draws and the frame simply gets no event.
      const Buttons buttons = shownButtons(world);
      const Gesture gesture = planGesture(action, buttons, screen);
      // A press that misses every spared button can never click one.
      const auto under = [&gesture](const engine::UiRectangle& button) { return button.contains(gesture.from); };
      if (std::none_of(buttons.spared.begin(), buttons.spared.end(), under)) press(frame, gesture, out);
      return;
    }
    case Action::Key:
      event.kind = ScriptedEvent::Kind::Key;
      // Count is the excluded upper bound, so it is never sent as a key.
      event.key = static_cast<engine::Key>(random_.range(0, static_cast<int>(engine::Key::Count)));
      break;
    case Action::FocusLoss: event.kind = ScriptedEvent::Kind::FocusLost; break;
    case Action::Resize:
      event.kind = ScriptedEvent::Kind::Resize;
      event.size.width = random_.range(kNarrowest, kWidest + 1);
      // Keeps 9:16 to the nearest pixel: a width of 90 gives 160, and 100 gives 178.
      event.size.height = static_cast<int>(std::lround(event.size.width * 16.0 / 9.0));
      break;
  }
  out.push_back(event);
}

void Monkey::press(std::uint64_t frame, Gesture gesture, std::vector<ScriptedEvent>& out) {
  out.push_back(pointerEvent(frame, ScriptedEvent::Kind::Down, gesture.from));
  gesture_ = gesture;
}

engine::Vec2 Monkey::anywhere(engine::Size screen) {
  // Braces evaluate left to right, so x is drawn before y on every compiler; a plain function call
  // would not fix that order.
  return {random_.range(0.0f, static_cast<float>(screen.width)),
          random_.range(0.0f, static_cast<float>(screen.height))};
}

Monkey::Gesture Monkey::planGesture(Action action, const Buttons& buttons, engine::Size screen) {
  if (action == Action::Drag) {
    const engine::Vec2 from = anywhere(screen);
    const engine::Vec2 to = anywhere(screen);
    // At least 2 frames, so a drag has a move between its press and its lift.
    return {from, to, random_.range(2, kLongestDrag + 1)};
  }
  engine::Vec2 at;
  // With no tappable button on show, a button tap falls back to a tap anywhere.
  if (action == Action::ButtonTap && !buttons.tappable.empty()) {
    const int pick = random_.range(0, static_cast<int>(buttons.tappable.size()));
    const engine::UiRectangle& button = buttons.tappable[static_cast<std::size_t>(pick)];
    at = {random_.range(button.min.x, button.max.x), random_.range(button.min.y, button.max.y)};
  } else {
    at = anywhere(screen);
  }
  return {at, at, 1};
}

Monkey::Buttons Monkey::shownButtons(const engine::World& world) const {
  Buttons buttons;
  const float perUnit = engine::UiElement::pixelsPerUnit();
  for (const engine::Component* component : world.components()) {
    const auto* element = dynamic_cast<const engine::UiElement*>(component);
    // Only elements that are visible, take the pointer and sit on an object with a pointer handler
    // count as buttons.
    if (element == nullptr || !element->visible() || !element->receivesPointer) continue;
    const engine::SceneObject& object = element->object();
    if (!engine::hasPointerHandler(object)) continue;
    const engine::UiRectangle units = element->rectangle();
    // Scaled from interface units to pixels, so the rectangles can be compared with pointer
    // positions directly.
    const engine::UiRectangle pixels{units.min * perUnit, units.max * perUnit};
    const bool spared = std::find(spared_.begin(), spared_.end(), object.name()) != spared_.end();
    (spared ? buttons.spared : buttons.tappable).push_back(pixels);
  }
  return buttons;
}

}  // namespace headless
