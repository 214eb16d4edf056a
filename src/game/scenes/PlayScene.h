// The play scene: table, both racks, the points the throws aim at, both
// sides, the match controller and the HUD.
#pragma once

namespace engine {
class World;
}

namespace game {

// Builds the rack set for the cup count of `ModelControl::dataLevel` shown
// and the other two hidden.
void buildPlayScene(engine::World& world);

}  // namespace game
