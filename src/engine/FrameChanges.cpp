/*
 * Compares the world's present look, the surroundings and the input with the state kept from the
 * last drawn frame.
 */
#include "engine/FrameChanges.h"

#include <utility>

#include "engine/Application.h"
#include "engine/Input.h"
#include "engine/Log.h"

namespace engine {

bool FrameChanges::settle(const World& world, const Input& input, const Application& application) {
  const Surroundings surroundings{application.screenSize(), application.focusLosses(), Log::linesWritten()};
  now_.take(world);
  // surroundings_ is empty until a frame is drawn, and an empty optional differs from every value.
  const bool changed = forced_ || input.eventsThisFrame() || surroundings_ != surroundings || now_ != drawn_;
  if (!changed) return false;
  forced_ = false;
  surroundings_ = surroundings;
  std::swap(drawn_, now_);
  return true;
}

}  // namespace engine
