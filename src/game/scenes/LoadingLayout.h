// Every authored number of the loading scene, in 1080 x 1920 reference units.
#pragma once

#include "game/scenes/SceneParts.h"

namespace game {

struct LoadingLayout {
  // A flat backdrop: the loading scene is the game's first frame, and a
  // full-screen picture would have to be rasterised before it.
  static constexpr PanelLayout background{.placement = kMiddle.sized(1080, 1920), .color = {0.09f, 0.11f, 0.16f, 1}};
  static constexpr PanelLayout logo{
      .placement = kMiddle.at(0, 260).sized(840, 315), .color = kUntinted, .picture = "UI/Logo"};
  static constexpr LabelLayout caption{
      .placement = kMiddle.at(0, -230).sized(900, 100), .fontSize = 56, .color = {1, 1, 1, 1}};
  static constexpr PanelLayout barFrame{
      .placement = kMiddle.at(0, -360).sized(720, 60), .color = kUntinted, .picture = "UI/LoadingBarFrame"};
  static constexpr PanelLayout barFill{
      .placement = kMiddle.sized(700, 40), .color = kUntinted, .picture = "UI/LoadingBarFill"};
};

}  // namespace game
