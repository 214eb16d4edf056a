// The opponent's part of the play scene: his figure, the points his balls
// start from and land on, his level-specific objects and his drink gauge.
#pragma once

namespace engine {
class SceneObject;
class World;
}  // namespace engine

namespace game {

class EnemyController;

// `rackSets` holds the racks for 6, 10 and 15 cups: his hit points stand on
// the player's cups of each. His gauge goes on `canvas`.
EnemyController& createOpponent(engine::World& world, engine::SceneObject& canvas, const engine::SceneObject& rackSets);

// The advertisement wrapper that a match decided by drinking calls.
void createAdsManager(engine::World& world);

}  // namespace game
