// The menu scene: the title, the start button and the notice shown when a
// match cannot start.
#pragma once

namespace engine {
class World;
}

namespace game {

void buildMenuScene(engine::World& world);

}  // namespace game
