// The in-match HUD beside the match controller: the level's dressing and the
// score popup.
#pragma once

#include "engine/Component.h"

namespace game {

class UIPlayViewController : public engine::ComponentOf<UIPlayViewController> {};

}  // namespace game
