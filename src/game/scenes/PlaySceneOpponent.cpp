/*
 * Builds the opponent's side: his figure with its controller, groups of empty objects that mark
 * places in the scene, and his gauge on the canvas. The hit points are copied from the player's
 * cups during the build, so the racks must be complete and in place first, and moving a cup later
 * does not move its point. The groups go to EnemyController as whole objects, not as lists of
 * positions.
 */
#include "game/scenes/PlaySceneOpponent.h"

#include <span>
#include <string>
#include <vector>

#include "engine/SceneObject.h"
#include "engine/SkeletalFigure.h"
#include "engine/UiImage.h"
#include "engine/World.h"
#include "game/opponent/EnemyController.h"
#include "game/scenes/PlayLayout.h"
#include "game/scenes/SceneParts.h"
#include "game/services/AdsManager.h"

namespace game {
namespace {

using engine::SceneObject;
using engine::Vec3;
using engine::World;
using L = PlayLayout;

// One empty object per point, named "NAME i", under GROUP (at the root when
// `parent` is null).
SceneObject& createPointGroup(World& world, SceneObject* parent, const char* group, const char* name,
                              std::span<const Vec3> points) {
  SceneObject& holder = world.createObject(group, parent);
  // These are local positions, so they equal the world positions passed in only while the holder
  // and its parents are left unmoved.
  for (std::size_t i = 0; i < points.size(); ++i)
    world.createObject(name + std::string(" ") + std::to_string(i), &holder).setLocalPosition(points[i]);
  return holder;
}

// Reads one world position per cup in child order, so Hit 0 lies on the first cup. The set is
// looked up by its size as text, such as 10; both it and its PlayerCups child must exist, as the
// results are used unchecked.
std::vector<Vec3> playerCupPositions(const SceneObject& rackSets, int size) {
  const SceneObject& cups = *rackSets.findChild(std::to_string(size))->findChild("PlayerCups");
  std::vector<Vec3> positions;
  positions.reserve(static_cast<std::size_t>(cups.childCount()));
  for (int i = 0; i < cups.childCount(); ++i) positions.push_back(cups.child(i)->position());
  return positions;
}

// Per rack size: child 0 the hit points, child 1 the off-rack points.
SceneObject& createAimSets(World& world, const SceneObject& rackSets) {
  SceneObject& aimSets = world.createObject("ListPointContent");
  for (int size : L::rackSizes) {
    SceneObject& set = world.createObject(std::to_string(size), &aimSets);
    createPointGroup(world, &set, "HitPoints", "Hit", playerCupPositions(rackSets, size));
    createPointGroup(world, &set, "OffRackPoints", "Off", L::offRackPoints);
  }
  return aimSets;
}

SceneObject& createLevelObjects(World& world) {
  SceneObject& levelObjects = world.createObject("BSize");
  // The bound is inclusive: a count of 3 would give four objects, Level_0 to Level_3.
  for (int i = 0; i <= L::enemyLevelObjects; ++i) world.createObject("Level_" + std::to_string(i), &levelObjects);
  return levelObjects;
}

}  // namespace

EnemyController& createOpponent(World& world, SceneObject& canvas, const SceneObject& rackSets) {
  SceneObject& aimSets = createAimSets(world, rackSets);
  SceneObject& starts = createPointGroup(world, nullptr, "StartTarget", "Level", L::enemyBallStarts);
  SceneObject& levelObjects = createLevelObjects(world);

  // The opponent's figure scales by level, so his points stand apart from it.
  SceneObject& figureObject = world.createObject("Enemy");
  figureObject.setLocalPosition(L::enemyPosition);
  auto& figure = figureObject.addComponent<engine::SkeletalFigure>();
  figure.sortingOrder = L::enemySortingOrder;
  auto& enemy = figureObject.addComponent<EnemyController>();
  enemy.StartTarget = starts;
  enemy.ListPointContent = aimSets;
  enemy.BSize = levelObjects;
  enemy.skeletonAnimation = figure;
  enemy.ImgToxic = createGauge(world, canvas, "EnemyToxic", L::enemyToxic, "MainEnemy/ToxicGauge");
  // createGauge returns the fill, so the mark is a child of the fill and is placed from it, not
  // from the well around it.
  engine::UiImage& mark = createPanel(world, enemy.ImgToxic->object(), "KnockoutMark", L::knockoutMark);
  mark.receivesPointer = false;
  enemy.KnockoutMark = mark.object();
  createOverlayPicture(world, canvas, "EnemyFace", L::enemyFace, "UI/FaceOpponent");
  return enemy;
}

void createAdsManager(World& world) { world.createObject("AdsManager").addComponent<AdsManager>(); }

}  // namespace game
