#include "platform/sdl/ScenePictures.h"

#include "platform/sdl/OverlayPass.h"
#include "platform/sdl/WorldPass.h"

namespace sdl {
namespace {

// The camera may zoom in once the scene runs (the play scene's look at the
// opponent's drink magnifies the world about 2.1 times), so world pictures
// are made twice the size they show at first. Twice, exactly, also keeps
// the filtered copy at rest a clean two-by-two average.
constexpr float kWorldHeadroom = 2;

}  // namespace

std::vector<PictureNeed> scenePictures(const engine::World& world, engine::Size viewport, WorldPass& worldPass,
                                       OverlayPass& overlayPass) {
  std::vector<PictureNeed> pictures;
  for (const WorldPass::Quad& quad : worldPass.collect(world, viewport, DrawReach::Every))
    pictures.push_back({quad.sprite, quad.size * kWorldHeadroom});
  overlayPass.addPictures(world, viewport, pictures);
  return pictures;
}

}  // namespace sdl
