// Every text of every screen, measured against what is drawn behind it: the
// screen is drawn once without its texts, and a text's colour is compared
// with the middle brightness of the pixels under its rectangle.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/Color.h"
#include "engine/SceneObject.h"
#include "engine/TextLabel.h"
#include "engine/World.h"
#include "game/match/PagePlayController.h"
#include "game/player/PlayerSideTest.h"
#include "game/scenes/MenuScene.h"
#include "game/ui/PageMenuController.h"
#include "game/ui/UIGameLoseController.h"
#include "game/ui/UIGameWinController.h"
#include "game/ui/UIPlayViewController.h"
#include "game/ui/UIPopUpSetting.h"
#include "game/ui/UISelectMode.h"
#include "platform/sdl/SoftwareFrames.h"

namespace {

constexpr engine::Size kViewport{540, 960};

// Undoes the sRGB curve for a channel from 0 to 1, so that brightness can be summed as light. Near
// black the curve is a straight line, hence the two branches.
double linear(double channel) {
  return channel <= 0.04045 ? channel / 12.92 : std::pow((channel + 0.055) / 1.055, 2.4);
}
// The weights add up to 1, so black gives 0 and white gives 1.
double luminance(double r, double g, double b) { return 0.2126 * linear(r) + 0.7152 * linear(g) + 0.0722 * linear(b); }
// The WCAG contrast ratio, the same whichever colour comes first: 1 for equal brightness, 1.05 /
// 0.05 = 21 for black on white.
double contrast(double a, double b) { return (std::max(a, b) + 0.05) / (std::min(a, b) + 0.05); }

class RenderedContrastTest : public game_testing::PlayerSideTest {
 protected:
  // Climbs from the object through its parents. The layer counts as within itself.
  static bool isWithin(const engine::SceneObject& object, const engine::SceneObject& layer) {
    for (const engine::SceneObject* at = &object; at != nullptr; at = at->parent())
      if (at == &layer) return true;
    return false;
  }

  // The shown texts of the topmost layer: what lies under a pop-up is
  // covered, not read.
  std::vector<engine::TextLabel*> shownTexts(const engine::SceneObject& layer) {
    std::vector<engine::TextLabel*> texts;
    for (engine::Component* component : runtime().world().components()) {
      auto* label = dynamic_cast<engine::TextLabel*>(component);
      // Outlined text carries its own dark ground.
      if (label != nullptr && label->visible() && !label->text().empty() && label->outline == 0 &&
          label->color.a > 0.5f && isWithin(label->object(), layer))
        texts.push_back(label);
    }
    return texts;
  }

  // The middle brightness of the pixels under a text's rectangle.
  double groundUnder(const engine::TextLabel& label) {
    // The rectangle is in interface units with y pointing up, while pixel rows count down from the
    // top, so max.y gives the top row. At half a pixel a unit, y from 100 to 200 becomes rows 860
    // to 910 of 960.
    const engine::UiRectangle box = label.rectangle();
    const float perUnit = engine::UiElement::pixelsPerUnit();
    // The clamps keep the box inside the frame and at least one pixel wide and high, even for a
    // text off the screen. The list of values is therefore never empty, which the middle element
    // below relies on.
    const int left = std::clamp(static_cast<int>(box.min.x * perUnit), 0, kViewport.width - 1);
    const int right = std::clamp(static_cast<int>(box.max.x * perUnit), left + 1, kViewport.width);
    const int top = std::clamp(kViewport.height - static_cast<int>(box.max.y * perUnit), 0, kViewport.height - 1);
    const int bottom = std::clamp(kViewport.height - static_cast<int>(box.min.y * perUnit), top + 1, kViewport.height);
    std::vector<double> values;
    for (int y = top; y < bottom; ++y)
      for (int x = left; x < right; ++x) {
        const SDL_Color c = frames_.pixel(x, y);
        values.push_back(luminance(c.r / 255.0, c.g / 255.0, c.b / 255.0));
      }
    // A partial sort is enough to place the middle value. Unlike an average, it is not shifted by
    // a few very bright or dark pixels, such as a thin border.
    std::nth_element(values.begin(), values.begin() + static_cast<long>(values.size() / 2), values.end());
    return values[values.size() / 2];
  }

  // The texts are collected before they are made clear, since shownTexts skips faded ones. One
  // draw then serves them all, because the ground behind them is the same picture. Afterwards
  // their alpha is 1, whatever it was before.
  void expectReadable(const std::string& screen, const engine::SceneObject& layer) {
    std::vector<engine::TextLabel*> texts = shownTexts(layer);
    ASSERT_FALSE(texts.empty()) << screen;
    for (engine::TextLabel* text : texts) text->color.a = 0;
    frames_.draw(runtime().world());
    for (engine::TextLabel* text : texts) {
      text->color.a = 1;
      const engine::Color ink = text->color;
      EXPECT_GE(contrast(luminance(ink.r, ink.g, ink.b), groundUnder(*text)), 4.5)
          << screen << ": \"" << text->text() << "\" (" << text->object().name() << ")";
    }
  }

  // The screen size has to equal the viewport of the frames, because groundUnder turns rectangles
  // into pixels of that viewport.
  void startMenu() {
    engine::RuntimeConfig settings = config();
    settings.screenSize = kViewport;
    start({{"Menu", game::buildMenuScene}}, settings);
    stepSeconds(1);
  }

  testing_support::SoftwareFrames frames_{kViewport};
};

TEST_F(RenderedContrastTest, TheMenuAndItsPopUps) {
  startMenu();
  game::PageMenuController& menu = *game::PageMenuController::Instance();
  expectReadable("rules", *menu.Rule);
  // The rules panel is a child of the layer measured next, so it is switched off first, or it
  // would cover the menu's ground.
  menu.Rule->setActive(false);
  stepFrames(2);
  expectReadable("menu", *menu.Rule->parent());
  game::UIPopUpSetting& settings = *menu.popUpSetting;
  settings.OnShow();
  stepFrames(2);
  expectReadable("settings, switches on", settings.object());
  // Both switches are flipped so that the texts of their other state are measured as well.
  settings.OnClickSoundMusic();
  settings.OnClickSoundEff();
  stepFrames(2);
  expectReadable("settings, switches off", settings.object());
  settings.selectMode->OnShow();
  stepFrames(2);
  expectReadable("control-mode chooser", settings.selectMode->object());
}

TEST_F(RenderedContrastTest, EveryLevelsMatchAndEndScreens) {
  for (int level = 1; level <= 5; ++level) {
    const std::string name = "level " + std::to_string(level);
    startMatchIn(kSwipe, game::DifficultyLevel::Easy, level, kViewport);
    stepSeconds(1);
    game::PagePlayController& match = *game::PagePlayController::Instance();
    expectReadable(name + " match", *match.UIGameWin->object().parent());
    match.UIGameWin->Setupdata(1200);
    stepSeconds(1);
    expectReadable(name + " win screen", match.UIGameWin->object());
    // The win screen is put away before the lose screen opens, so it takes no part in the ground
    // measured there.
    match.UIGameWin->object().setActive(false);
    match.UIGameLose->SetUpData(300, 1200);
    stepSeconds(1);
    expectReadable(name + " lose screen", match.UIGameLose->object());
  }
}

}  // namespace
