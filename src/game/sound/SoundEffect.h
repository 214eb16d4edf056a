// A one-shot sound emitter made by the spawner.
#pragma once

#include "engine/Component.h"

namespace game {

class SoundEffect : public engine::ComponentOf<SoundEffect> {};

}  // namespace game
