// Where the parts of a match of two players sit: the turn card and the
// result screen, over the play scene's overlay.
#pragma once

#include "game/scenes/PlayLayout.h"
#include "game/scenes/SceneParts.h"

namespace game {

struct TwoPlayerLayout {
  // Dark enough that the table behind it is not read before the phone changes hands.
  static constexpr PanelLayout turnCard{.placement = kMiddle.sized(1080, 1920), .color = {0.05f, 0.05f, 0.08f, 0.97f}};
  static constexpr LabelLayout turnCardTitle{.placement = kMiddle.at(0, 120).sized(1000, 200),
                                             .fontSize = 120,
                                             .color = {1, 0.85f, 0.3f, 1},
                                             .bold = true,
                                             .outline = 6};
  static constexpr LabelLayout turnCardHint{
      .placement = kMiddle.at(0, -60).sized(1000, 100), .fontSize = 60, .color = {1, 1, 1, 1}};

  static constexpr PanelLayout resultScreen = PlayLayout::loseScreen;
  static constexpr LabelLayout resultTitle{.placement = kMiddle.at(0, 600).sized(1000, 200),
                                           .fontSize = 120,
                                           .color = {1, 0.85f, 0.3f, 1},
                                           .bold = true,
                                           .outline = 6};
  static constexpr LabelLayout resultDetail{
      .placement = kMiddle.at(0, 380).sized(1000, 120), .fontSize = 52, .color = {1, 1, 1, 1}};
  static constexpr PanelLayout rematchButton{.placement = kMiddle.at(0, -190).sized(620, 150),
                                             .color = kUntinted,
                                             .picture = "UI/ButtonGreen"};
  static constexpr PanelLayout menuButton{
      .placement = kMiddle.at(0, -380).sized(620, 150), .color = kUntinted, .picture = "UI/ButtonGrey"};
};

}  // namespace game
