// What every pop-up of the game shares, in 1080 x 1920 reference units: the
// shade over the screen, the big cream card and its round close button.
#pragma once

#include "game/scenes/SceneParts.h"

namespace game {

struct PopUpLayout {
  static constexpr PanelLayout shade{.placement = kMiddle.sized(1080, 1920), .color = {0, 0, 0, 0.6f}};
  static constexpr PanelLayout card{.placement = kMiddle.sized(840, 1120), .color = kUntinted, .picture = "UI/Panel"};
  // At the right end of the card's header band.
  static constexpr PanelLayout close{
      .placement = kMiddle.at(350, 480).sized(110, 110), .color = kUntinted, .picture = "UI/ButtonRoundRed"};
  static constexpr const char* closeIcon = "UI/IconClose";
};

}  // namespace game
