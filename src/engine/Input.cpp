/*
 * Turns pointer, finger and key events into state the game reads for one frame. beginFrame has to
 * run before a frame's events are fed, since it clears the flags they set. The touch at the front
 * of the list also drives the pointer, so finger events pass through the pointer methods.
 */
#include "engine/Input.h"

#include <algorithm>
#include <utility>

namespace engine {

namespace {

constexpr std::pair<std::string_view, Key> kKeyNames[] = {
    {"space", Key::Space}, {"escape", Key::Escape}, {"menu", Key::Menu},
    {"f11", Key::F11},     {"return", Key::Return}, {"backquote", Key::Backquote},
};

}  // namespace

std::optional<Key> keyFromName(std::string_view name) {
  for (const auto& [keyName, key] : kKeyNames)
    if (keyName == name) return key;
  return std::nullopt;
}

std::string_view keyName(Key key) {
  for (const auto& [name, named] : kKeyNames)
    if (named == key) return name;
  return {};
}

void Input::beginFrame() {
  pressedThisFrame_ = false;
  releasedThisFrame_ = false;
  keysPressed_.fill(false);
  fed_ = false;
  // Lifted touches go before the rest become Stationary; in the other order their Ended phase
  // would be overwritten and they would stay in the list.
  std::erase_if(touches_, [](const Touch& touch) {
    return touch.phase == TouchPhase::Ended || touch.phase == TouchPhase::Canceled;
  });
  for (Touch& touch : touches_) touch.phase = TouchPhase::Stationary;
}

void Input::pointerDown(Vec2 position) {
  fed_ = true;
  pointerPosition_ = position;
  pressedThisFrame_ = true;
  held_ = true;
}

void Input::pointerMove(Vec2 position) {
  pointerPosition_ = position;
  fed_ = true;
}

void Input::pointerUp(Vec2 position) {
  fed_ = true;
  pointerPosition_ = position;
  // An up without a press before it reports no release, yet still moves the pointer and counts as
  // an event.
  if (held_) releasedThisFrame_ = true;
  held_ = false;
}

Touch* Input::findTouch(int fingerId) {
  auto found = std::find_if(touches_.begin(), touches_.end(),
                            [fingerId](const Touch& touch) { return touch.fingerId == fingerId; });
  // The result points into touches_ and is invalid once the vector grows or erases.
  return found == touches_.end() ? nullptr : &*found;
}

void Input::fingerDown(int fingerId, Vec2 position) {
  fed_ = true;
  if (findTouch(fingerId) == nullptr) touches_.push_back({fingerId, position, TouchPhase::Began});
  if (touches_.size() == 1) pointerDown(position);
}

void Input::fingerMove(int fingerId, Vec2 position) {
  fed_ = true;
  Touch* touch = findTouch(fingerId);
  if (touch == nullptr) return;
  touch->position = position;
  // Began outlasts a move in the same frame, so the game still sees the touch start.
  if (touch->phase != TouchPhase::Began) touch->phase = TouchPhase::Moved;
  if (touch == &touches_.front()) pointerMove(position);
}

void Input::fingerUp(int fingerId, Vec2 position) {
  fed_ = true;
  Touch* touch = findTouch(fingerId);
  if (touch == nullptr) return;
  touch->position = position;
  touch->phase = TouchPhase::Ended;
  // The ended touch keeps its place until the next beginFrame, so a second finger cannot take over
  // the pointer within this frame.
  if (touch == &touches_.front()) pointerUp(position);
}

}  // namespace engine
