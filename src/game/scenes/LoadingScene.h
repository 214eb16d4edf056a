// The loading scene: a caption while the next scene loads, and the
// first-run set-up.
#pragma once

namespace engine {
class World;
}

namespace game {

void buildLoadingScene(engine::World& world);

}  // namespace game
