// Every picture the loaded scenes can show, hidden objects' too, with the
// largest size each is drawn at as the camera stands and, for what its
// close-up shows, there, found when a scene is entered so that drawing its
// frames never has to rasterise.
#pragma once

#include <vector>

#include "platform/sdl/PictureNeed.h"

namespace engine {
class World;
}

namespace sdl {

class OverlayPass;
class WorldPass;

std::vector<PictureNeed> scenePictures(const engine::World& world, engine::Size viewport, WorldPass& worldPass,
                                       OverlayPass& overlayPass);

}  // namespace sdl
