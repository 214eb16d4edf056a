#include "platform/sdl/ScenePictures.h"

#include <cmath>

#include "platform/sdl/OverlayPass.h"
#include "platform/sdl/WorldPass.h"

namespace sdl {
namespace {

// Whether any of a quad, however turned, can fall inside the viewport.
bool mayShow(const WorldPass::Quad& quad, engine::Size viewport) {
  const float reach = std::hypot(quad.size.x, quad.size.y) / 2;
  return quad.centre.x + reach > 0 && quad.centre.x - reach < static_cast<float>(viewport.width) &&
         quad.centre.y + reach > 0 && quad.centre.y - reach < static_cast<float>(viewport.height);
}

}  // namespace

std::vector<PictureNeed> scenePictures(const engine::World& world, engine::Size viewport, WorldPass& worldPass,
                                       OverlayPass& overlayPass) {
  std::vector<PictureNeed> pictures;
  for (const WorldPass::Quad& quad : worldPass.collect(world, viewport, DrawReach::Every))
    pictures.push_back({quad.sprite, quad.size});
  // Only what the close-up shows is made for it.
  for (const WorldPass::Quad& quad : worldPass.collect(world, viewport, DrawReach::Every, WorldPass::Lens::CloseUp))
    if (mayShow(quad, viewport)) pictures.push_back({quad.sprite, quad.size, true});
  overlayPass.addPictures(world, viewport, pictures);
  return pictures;
}

}  // namespace sdl
