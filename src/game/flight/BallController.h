// The ball of one throw: created hidden at the thrower's start point by the
// spawner, shown and launched when the throw is released.
#pragma once

#include "engine/Component.h"

namespace game {

class BallController : public engine::ComponentOf<BallController> {};

}  // namespace game
