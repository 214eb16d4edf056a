// Every authored number of the menu scene, in 1080 x 1920 reference units.
#pragma once

#include "game/scenes/SceneParts.h"

namespace game {

struct MenuLayout {
  static constexpr float captionSize = 64;
  static constexpr PanelLayout background{{{0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {1080, 1920}}, {0.1f, 0.16f, 0.3f, 1}};
  static constexpr LabelLayout title{{{0.5f, 0.5f}, {0.5f, 0.5f}, {0, 720}, {960, 200}}, 150, {1, 0.85f, 0.3f, 1},
                                     engine::TextAlignment::Center, true};
  static constexpr LabelLayout highScoreCaption{{{0.5f, 0.5f}, {0.5f, 0.5f}, {0, 560}, {800, 80}}, 52,
                                                {0.8f, 0.85f, 1, 1}, engine::TextAlignment::Center, false};
  static constexpr LabelLayout highScore{{{0.5f, 0.5f}, {0.5f, 0.5f}, {0, 470}, {800, 110}}, 96, {1, 1, 1, 1},
                                         engine::TextAlignment::Center, true};
  static constexpr LabelLayout difficultyCaption{{{0.5f, 0.5f}, {0.5f, 0.5f}, {0, 330}, {800, 80}}, 52,
                                                 {0.8f, 0.85f, 1, 1}, engine::TextAlignment::Center, false};
  // Easy, Medium, Hard from left to right; each button carries its tick mark.
  static constexpr float difficultySpacing = 340;
  static constexpr PanelLayout difficultyButton{{{0.5f, 0.5f}, {0.5f, 0.5f}, {0, 200}, {300, 140}},
                                                {0.2f, 0.45f, 0.75f, 1}};
  static constexpr PanelLayout tick{{{1, 1}, {0.5f, 0.5f}, {-20, -20}, {56, 56}}, {0.1f, 0.5f, 0.2f, 1}};
  static constexpr LabelLayout tickMark{{{0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {56, 56}}, 44, {1, 1, 1, 1},
                                        engine::TextAlignment::Center, true};
  static constexpr PanelLayout startButton{{{0.5f, 0.5f}, {0.5f, 0.5f}, {0, -80}, {520, 170}}, {0.85f, 0.2f, 0.2f, 1}};
  static constexpr float startCaptionSize = 80;
  static constexpr PanelLayout leaderBoardButton{{{0.5f, 0.5f}, {0.5f, 0.5f}, {0, -290}, {520, 130}},
                                                 {0.12f, 0.5f, 0.25f, 1}};
  static constexpr PanelLayout settingButton{{{0.5f, 0.5f}, {0.5f, 0.5f}, {0, -450}, {520, 130}},
                                             {0.4f, 0.4f, 0.5f, 1}};
  static constexpr LabelLayout notice{{{0.5f, 0.5f}, {0.5f, 0.5f}, {0, -620}, {1000, 120}}, 44, {1, 0.55f, 0.5f, 1},
                                      engine::TextAlignment::Center, false};
  // The rules card covers the upper half only, so the start button stays free.
  static constexpr PanelLayout rule{{{0.5f, 0.5f}, {0.5f, 0.5f}, {0, 480}, {980, 880}}, {0.96f, 0.93f, 0.85f, 1}};
  static constexpr LabelLayout ruleTitle{{{0.5f, 0.5f}, {0.5f, 0.5f}, {0, 340}, {900, 110}}, 80, {0.6f, 0.15f, 0.1f, 1},
                                         engine::TextAlignment::Center, true};
  static constexpr float ruleLineTop = 205;
  static constexpr float ruleLineSpacing = 95;
  static constexpr LabelLayout ruleLine{{{0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {900, 90}}, 46, {0.15f, 0.15f, 0.2f, 1},
                                        engine::TextAlignment::Center, false};
  static constexpr PanelLayout closeRuleButton{{{0.5f, 0.5f}, {0.5f, 0.5f}, {0, -330}, {360, 120}},
                                               {0.85f, 0.2f, 0.2f, 1}};
};

}  // namespace game
