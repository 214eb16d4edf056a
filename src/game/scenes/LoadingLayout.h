// Every authored number of the loading scene, in 1080 x 1920 reference units.
#pragma once

#include "game/scenes/SceneParts.h"

namespace game {

struct LoadingLayout {
  // A flat backdrop: the loading scene is the game's first frame, and a
  // full-screen picture would have to be rasterised before it.
  static constexpr PanelLayout background{{{0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {1080, 1920}}, {0.09f, 0.11f, 0.16f, 1}};
  static constexpr PanelLayout logo{{{0.5f, 0.5f}, {0.5f, 0.5f}, {0, 260}, {840, 315}}, kUntinted, "UI/Logo"};
  static constexpr LabelLayout caption{{{0.5f, 0.5f}, {0.5f, 0.5f}, {0, -230}, {900, 100}}, 56, {1, 1, 1, 1},
                                       engine::TextAlignment::Center, false};
  static constexpr PanelLayout barFrame{{{0.5f, 0.5f}, {0.5f, 0.5f}, {0, -360}, {720, 60}}, kUntinted,
                                        "UI/LoadingBarFrame"};
  static constexpr PanelLayout barFill{{{0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {700, 40}}, kUntinted, "UI/LoadingBarFill"};
};

}  // namespace game
