/*
 * Stores a label's text and traces each real change; setting an equal text does nothing.
 */
#include "engine/TextLabel.h"

#include "engine/SceneObject.h"
#include "engine/Trace.h"

namespace engine {

void TextLabel::setText(std::string text) {
  if (text == text_) return;
  text_ = std::move(text);
  if (Trace::enabled()) Trace::emit("label", object().name() + " " + text_);
}

}  // namespace engine
