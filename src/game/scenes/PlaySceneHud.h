// The HUD's part of the play scene: the board variants, the background and
// the score popup, dressed by the HUD component on the match's object.
#pragma once

namespace engine {
class SceneObject;
class World;
}  // namespace engine

namespace game {

class UIPlayViewController;

// The popup's texts go on `canvas`.
UIPlayViewController& createPlayHud(engine::World& world, engine::SceneObject& matchObject,
                                    engine::SceneObject& canvas);
// The turn cues on `canvas`, hidden until a turn begins.
void createTurnBanner(engine::World& world, engine::SceneObject& canvas);
// The mark at the top edge under a ball of `balls` flown above the screen.
void createBallAboveMarker(engine::World& world, engine::SceneObject& canvas, engine::SceneObject& balls);

}  // namespace game
