// A power-up item, hidden under one of the opponent's target points until a
// hit reveals it.
#pragma once

#include "engine/Component.h"

namespace game {

class ItemsControl : public engine::ComponentOf<ItemsControl> {};

}  // namespace game
