// A small scene that shows the runtime at work until the game's own scenes
// exist: a sequence that ticks every second with a random draw, and log
// lines for the pointer and keys.
#pragma once

namespace engine {
class World;
}

namespace app {

void buildDemoScene(engine::World& world);

}  // namespace app
