#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/SceneObject.h"
#include "engine/TextLabel.h"
#include "engine/UiImage.h"
#include "engine/World.h"
#include "game/support/GameTest.h"

namespace {

double channel(float value) {
  const double v = value;
  return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
}

double luminance(engine::Color c) { return 0.2126 * channel(c.r) + 0.7152 * channel(c.g) + 0.0722 * channel(c.b); }

double contrast(engine::Color a, engine::Color b) {
  const double la = luminance(a);
  const double lb = luminance(b);
  return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// The flat panel a text is drawn on: its nearest ancestor's plain image, or
// none when that is a picture (or there is none).
const engine::UiImage* panelBehind(const engine::SceneObject& object) {
  for (const engine::SceneObject* at = &object; at != nullptr; at = at->parent()) {
    const auto* image = at->getComponent<engine::UiImage>();
    if (image == nullptr || (at == &object && image->color.a < 0.5f)) continue;
    return image->sprite ? nullptr : image;
  }
  return nullptr;
}

void expectReadable(const engine::World& world, const std::string& scene) {
  int checked = 0;
  for (const engine::Component* component : world.components()) {
    const auto* label = dynamic_cast<const engine::TextLabel*>(component);
    if (label == nullptr || label->text().empty()) continue;
    const engine::UiImage* panel = panelBehind(label->object());
    if (panel == nullptr) continue;
    ++checked;
    EXPECT_GE(contrast(label->color, panel->color), 4.5)
        << scene << ": \"" << label->text() << "\" on " << panel->object().name();
  }
  EXPECT_GT(checked, 0) << scene;
}

class TextContrastTest : public game_testing::GameTest {};

// Every text on a flat panel or button, the hidden pop-ups and end screens
// included, at least 4.5:1 against it.
TEST_F(TextContrastTest, EveryTextOnAPanelIsReadable) {
  start(game::buildMenuScene);
  expectReadable(runtime().world(), "menu");
  for (int level = 1; level <= 5; ++level) {
    startMatch(game::DifficultyLevel::Easy, level);
    expectReadable(runtime().world(), "play " + std::to_string(level));
  }
}

}  // namespace
