// The drawing demo (cuptoss --demo): a rack of cups drawn from SVG under a
// camera that slowly zooms in and out, a title, a gauge that fills and
// empties, and a button that grows while pressed and counts its clicks. It
// also ticks every second with a random draw and logs the pointer and keys;
// Escape ends it.
#pragma once

namespace engine {
class World;
}

namespace app {

void buildDemoScene(engine::World& world);

}  // namespace app
