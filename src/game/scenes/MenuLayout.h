// Every authored number of the menu scene, in 1080 x 1920 reference units.
#pragma once

#include "game/scenes/SceneParts.h"

namespace game {

struct MenuLayout {
  static constexpr float captionSize = 64;
  static constexpr PanelLayout background{
      {{0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {1080, 1920}}, kUntinted, "UI/MenuBackground"};
  // Under the lamp that hangs from the top of the backdrop.
  static constexpr PanelLayout logo{{{0.5f, 0.5f}, {0.5f, 0.5f}, {0, 640}, {840, 315}}, kUntinted, "UI/Logo"};
  static constexpr LabelLayout highScoreCaption{{{0.5f, 0.5f}, {0.5f, 0.5f}, {0, 440}, {800, 80}}, 52,
                                                {0.8f, 0.85f, 1, 1}, engine::TextAlignment::Center, false};
  static constexpr LabelLayout highScore{{{0.5f, 0.5f}, {0.5f, 0.5f}, {0, 350}, {800, 110}}, 96, {1, 1, 1, 1},
                                         engine::TextAlignment::Center, true};
  static constexpr LabelLayout difficultyCaption{{{0.5f, 0.5f}, {0.5f, 0.5f}, {0, 240}, {800, 80}}, 52,
                                                 {0.8f, 0.85f, 1, 1}, engine::TextAlignment::Center, false};
  // Easy, Medium, Hard from left to right; each button carries its tick mark.
  static constexpr float difficultySpacing = 340;
  static constexpr PanelLayout difficultyButton{{{0.5f, 0.5f}, {0.5f, 0.5f}, {0, 120}, {310, 120}}, kUntinted,
                                                "UI/ButtonBlue"};
  static constexpr PanelLayout tick{{{1, 1}, {0.5f, 0.5f}, {-18, -14}, {64, 64}}, kUntinted, "UI/Tick"};
  static constexpr PanelLayout startButton{{{0.5f, 0.5f}, {0.5f, 0.5f}, {0, -80}, {560, 160}}, kUntinted,
                                           "UI/ButtonRed"};
  static constexpr float startCaptionSize = 76;
  static constexpr PanelLayout leaderBoardButton{{{0.5f, 0.5f}, {0.5f, 0.5f}, {0, -290}, {620, 150}}, kUntinted,
                                                 "UI/ButtonGreen"};
  static constexpr PanelLayout settingButton{{{0.5f, 0.5f}, {0.5f, 0.5f}, {0, -470}, {620, 150}}, kUntinted,
                                             "UI/ButtonGrey"};
  static constexpr LabelLayout notice{{{0.5f, 0.5f}, {0.5f, 0.5f}, {0, -620}, {1000, 120}}, 44, {1, 0.55f, 0.5f, 1},
                                      engine::TextAlignment::Center, false};
  // The rules card covers the upper half only, so the start button stays free.
  static constexpr PanelLayout rule{{{0.5f, 0.5f}, {0.5f, 0.5f}, {0, 480}, {980, 900}}, kUntinted, "UI/Panel"};
  // On the card's header band.
  static constexpr LabelLayout ruleTitle{{{0.5f, 0.5f}, {0.5f, 0.5f}, {0, 360}, {900, 110}}, 64,
                                         {0.1f, 0.13f, 0.19f, 1}, engine::TextAlignment::Center, true};
  static constexpr float ruleLineTop = 205;
  static constexpr float ruleLineSpacing = 95;
  static constexpr LabelLayout ruleLine{{{0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {900, 90}}, 42, {0.23f, 0.2f, 0.15f, 1},
                                        engine::TextAlignment::Center, false};
  static constexpr PanelLayout closeRuleButton{{{0.5f, 0.5f}, {0.5f, 0.5f}, {0, -320}, {400, 115}}, kUntinted,
                                               "UI/ButtonRed"};
};

}  // namespace game
