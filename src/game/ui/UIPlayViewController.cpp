/*
 * Dresses the scene for the running level, shows the points of each hit and turns the back key or
 * a lost focus into a pause. A hit sets the texts, pops the points in with a tween and starts a
 * fade-in sequence, which starts the fade-out itself when it ends. The fades advance by deltaTime,
 * so they stand still while the settings pop-up holds the time scale at 0. Pausing goes through
 * that pop-up's OnShow, which also marks the match as paused.
 */
#include "game/ui/UIPlayViewController.h"

#include <string>

#include "engine/Resources.h"
#include "engine/Runtime.h"
#include "engine/SceneObject.h"
#include "engine/Sprite.h"
#include "game/model/ModelControl.h"
#include "game/model/NumberText.h"
#include "game/ui/UIButton.h"
#include "game/ui/UIPopUpSetting.h"

namespace game {
namespace {

constexpr float kFadeSeconds = 0.5f;
// The points pop in: they start this much larger and settle in game time.
constexpr float kPopScale = 1.6f;
constexpr float kPopSeconds = 0.25f;
constexpr float kShownAlpha = 0.9f;    // the fade-in hands over past this
constexpr float kHiddenAlpha = 0.05f;  // the fade-out hides the texts below this

engine::Color withAlpha(engine::Color color, float alpha) {
  color.a = alpha;
  return color;
}

// The frame's game-time step as a share of a fade of `seconds`; 0 while paused.
float fadeStep(float seconds) { return engine::Runtime::current().time().deltaTime / seconds; }

void popIn(engine::SceneObject& text) {
  // The callback keeps a reference it can test, because the text may be destroyed before the tween
  // ends.
  engine::ObjectRef popped(text);
  engine::Runtime::current().tweens().tweenValue(
      kPopScale, 1, kPopSeconds,
      [popped](float scale) {
        if (popped) popped->setLocalScale({scale, scale, 1});
      },
      {}, popped);
}

}  // namespace

int UIPlayViewController::BoardVariant(int level) {
  if (level <= 2) return 0;
  if (level <= 4) return 1;
  return 2;
}

void UIPlayViewController::OnShowSetting() { PopUpSetting->OnShow(); }

void UIPlayViewController::HideSetting() {
  if (BtnSetting) BtnSetting->object().setActive(false);
}

void UIPlayViewController::onUpdate() {
  const std::uint64_t focusLosses = runtime().application().focusLosses();
  const bool leftTheFront = focusLosses != focusLossesSeen_;
  // Updated before the early return below, so a focus loss while the pop-up is open is used up
  // there and does not reopen it later.
  focusLossesSeen_ = focusLosses;
  const bool back = runtime().input().keyPressed(engine::Key::Escape);
  if (PopUpSetting->isActive()) {
    if (back) PopUpSetting->OnBack();
    // OnBack may have just set the match running again; without this return the same key press
    // would open the pop-up anew.
    return;
  }
  if ((back || leftTheFront) && ModelControl::gameFinish == GameFinish::RunEnless) OnShowSetting();
}

void UIPlayViewController::onStart() {
  // Losses counted before this scene started must not pause the match in its first frame.
  focusLossesSeen_ = runtime().application().focusLosses();
  if (BtnSetting) BtnSetting->SetUpEvent([this] { OnShowSetting(); });
  textScore->enabled = false;
  textCombo->enabled = false;
  for (int i = 0; i < ListUIBoard->childCount(); ++i) ListUIBoard->child(i)->setActive(false);

  // LevelRun must be set before the scene starts: level 3 turns on board child 1 and loads the two
  // sprites whose names end in 3.
  const std::string level = std::to_string(ModelControl::LevelRun);
  engine::SceneObject& board = *ListUIBoard->child(BoardVariant(ModelControl::LevelRun));
  board.setActive(true);
  engine::Resources& resources = runtime().resources();
  board.getComponent<engine::SpriteRenderer>()->sprite =
      resources.load<engine::Sprite>("Table/CUPTOSS_TABLE_LEVEL_" + level);
  background->sprite = resources.load<engine::Sprite>("Background/CUPTOSS_BACKGROUND_LEVEL_" + level);
}

void UIPlayViewController::FadeInFadeOutTextScore(float score, int combo) {
  // Appending, not "+" + string&&, which GCC 12's -Wrestrict misreads in release builds.
  std::string scoreText = "+";
  scoreText += FormatGeneral(score);
  textScore->setText(scoreText);
  // A combo of 1 reads "Combo x2"; at 0 the caption's text is left as it was and this popup does
  // not enable it.
  const bool showCombo = combo >= 1;
  if (showCombo) textCombo->setText("Combo x" + std::to_string(combo + 1));
  popIn(textScore->object());
  startSequence(FadeTextToFullAlpha(kFadeSeconds, textScore, textCombo, showCombo));
}

engine::Sequence UIPlayViewController::FadeTextToFullAlpha(float t, engine::Ref<engine::TextLabel> i,
                                                           engine::Ref<engine::TextLabel> combo, bool ComboEnabel) {
  // Alpha drops to 0 before the labels are enabled, so neither flashes at the alpha it was left
  // with.
  i->color = withAlpha(i->color, 0);
  combo->color = withAlpha(combo->color, 0);
  if (ComboEnabel) combo->enabled = true;
  textScore->enabled = true;
  while (true) {
    // At 60 frames a second a step is (1/60) / 0.5, about 0.033, so it takes some 27 frames to
    // pass kShownAlpha.
    const float step = fadeStep(t);
    i->color.a += step;
    // The caption takes the points' colour, a frame's step ahead.
    combo->color = withAlpha(i->color, i->color.a + step);
    if (i->color.a > kShownAlpha) break;
    co_await engine::NextFrame{};
  }
  startSequence(FadeTextToZeroAlpha(kFadeSeconds, i, combo));
}

engine::Sequence UIPlayViewController::FadeTextToZeroAlpha(float t, engine::Ref<engine::TextLabel> i,
                                                           engine::Ref<engine::TextLabel> combo) {
  // The fade-in stops somewhere past 0.9, depending on the frame rate; starting from 1 gives each
  // fade-out the same length.
  i->color = withAlpha(i->color, 1);
  combo->color = withAlpha(i->color, 1);
  while (true) {
    const float step = fadeStep(t);
    i->color.a -= step;
    combo->color = withAlpha(i->color, i->color.a - step);
    if (i->color.a < kHiddenAlpha) break;
    co_await engine::NextFrame{};
  }
  textScore->enabled = false;
  combo->enabled = false;
}

}  // namespace game
