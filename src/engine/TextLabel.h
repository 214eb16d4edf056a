// A text label of the screen overlay. Every change of its text is an
// observable event ("label NAME TEXT").
#pragma once

#include <string>

#include "engine/Color.h"
#include "engine/UiElement.h"

namespace engine {

enum class TextAlignment { Left, Center, Right };
// Regular and Strong are Open Sans and Open Sans Bold (body text; labels and
// numbers, whose digits share one width); Display is Comfortaa Bold (titles,
// captions).
enum class TextFace { Regular, Strong, Display };

class TextLabel : public ComponentOf<TextLabel, UiElement> {
 public:
  Color color;
  float fontSize = 60;  // reference units
  TextAlignment alignment = TextAlignment::Center;
  TextFace face = TextFace::Regular;
  float outline = 0;  // reference units of dark ink around the letters; 0: none

  const std::string& text() const { return text_; }
  void setText(std::string text);

 private:
  std::string text_;
};

}  // namespace engine
