/*
 * Builds the match scene from the numbers in PlayLayout and the current level, difficulty and mode
 * in ModelControl. The world part comes first: boards, racks, target points and the hidden
 * templates that balls, items and sounds are cloned from. The canvas follows with the HUD, the two
 * sides, the overlays and the settings, and the parts are wired into PagePlayController along the
 * way. Cups and target points get their places from the same cupPosition, which keeps an aim point
 * on its cup. The order of calls matters, since some builders need objects made by earlier ones
 * and later canvas children draw over earlier ones.
 */
#include "game/scenes/PlayScene.h"

#include <algorithm>
#include <string>

#include "engine/AudioPlayer.h"
#include "engine/Camera.h"
#include "engine/RigidBody.h"
#include "engine/SceneObject.h"
#include "engine/SpriteRenderer.h"
#include "engine/World.h"
#include "game/flight/BallController.h"
#include "game/flight/ImpactMark.h"
#include "game/match/CupController.h"
#include "game/match/CupExit.h"
#include "game/match/ItemsControl.h"
#include "game/match/LevelRunController.h"
#include "game/match/ListPointController.h"
#include "game/match/PagePlayController.h"
#include "game/model/CreateController.h"
#include "game/model/ModelControl.h"
#include "game/opponent/EnemyController.h"
#include "game/player/PlayerController.h"
#include "game/scenes/PlayLayout.h"
#include "game/scenes/PlaySceneEndScreens.h"
#include "game/scenes/PlaySceneHud.h"
#include "game/scenes/PlaySceneLesson.h"
#include "game/scenes/PlaySceneOpponent.h"
#include "game/scenes/PlayScenePlayer.h"
#include "game/scenes/PlaySceneSettings.h"
#include "game/scenes/PlaySceneTwoPlayers.h"
#include "game/scenes/SceneParts.h"
#include "game/sound/SoundEffect.h"
#include "game/sound/SoundsController.h"

namespace game {
namespace {

using engine::SceneObject;
using engine::Vec3;
using engine::World;
using L = PlayLayout;

// The grid columns of a rack: 3, 4 or 5 for 6, 10 or 15 cups.
int rackColumns(int amountCup) {
  // Finds the smallest triangle that holds the cups. For 10 cups the totals run 0, 1, 3, 6, 10, so
  // the answer is 4. A count between two triangles rounds up: 7 also gives 4.
  int columns = 0;
  while (columns * (columns + 1) / 2 < amountCup) ++columns;
  return columns;
}

// Turns a cup's number into its place in the rack. The index must be from 0 to amountCup - 1,
// since the row search relies on the cup lying in some row.
Vec3 cupPosition(const RackShape& rack, int amountCup, int index) {
  const int columns = rackColumns(amountCup);
  int row = 0;
  int firstOfRow = 0;
  // Skips whole rows until the index falls inside one. For cup 5 of 10, row 0 holds 4 cups, so
  // firstOfRow becomes 4 and row 1; that row reaches up to cup 6, so the search stops there.
  while (index >= firstOfRow + columns - row) {
    firstOfRow += columns - row;
    ++row;
  }
  const int cupsInRow = columns - row;
  // Measures from the middle of the row, in cup spacings. Three cups get -1, 0 and 1, two get -0.5
  // and 0.5. Cup 5 of 10 is the middle one of three, so in the opponent's rack it stands at x = 0,
  // y = 5.3 - 0.44 = 4.86.
  const float column = static_cast<float>(index - firstOfRow) - static_cast<float>(cupsInRow - 1) / 2.0f;
  return {column * rack.cupSpacing, rack.firstRowY + static_cast<float>(row) * rack.rowStep, rack.depth};
}

// One empty object per point, named "NAME i".
void createPoints(World& world, SceneObject& parent, const char* name, int count, const RackShape& rack,
                  int amountCup) {
  // Point i gets the place of cup i only if the rack shape and the cup count are the same as those
  // the cups were built with.
  for (int i = 0; i < count; ++i)
    world.createObject(name + std::string(" ") + std::to_string(i), &parent)
        .setLocalPosition(cupPosition(rack, amountCup, i));
}

// For points placed by hand instead of on a rack's grid; the count comes from the array itself, so
// adding a point to the layout is enough.
template <std::size_t N>
void createPoints(World& world, SceneObject& parent, const char* name, const std::array<Vec3, N>& points) {
  for (std::size_t i = 0; i < N; ++i)
    world.createObject(name + std::string(" ") + std::to_string(i), &parent).setLocalPosition(points[i]);
}

// Builds one side's cups under a holder of their own. The same code serves both sides: the shape
// sets place and size, and the type tells the controller whose cup it is.
void createRack(World& world, SceneObject& parent, const char* name, const RackShape& rack, int amountCup,
                CupType type) {
  SceneObject& cups = world.createObject(name, &parent);
  for (int i = 0; i < amountCup; ++i) {
    SceneObject& cup = world.createObject("Cup " + std::to_string(i), &cups);
    cup.setLocalPosition(cupPosition(rack, amountCup, i));
    cup.setLocalScale({rack.cupScale, rack.cupScale, 1});
    auto& renderer = cup.addComponent<engine::SpriteRenderer>();
    renderer.sortingOrder = L::cupSortingOrder;
    auto& controller = cup.addComponent<CupController>();
    // The renderer is given no picture here, only its sorting order; the controller holds the
    // reference to it.
    controller.ImgCup = renderer;
    cup.addComponent<CupExit>();
    controller.Type = type;
  }
}

// Only the rack set of the level's cup count is in sight.
SceneObject& createRackSets(World& world, int amountCup) {
  // Builds the racks of both sides for every size, with the sets as children in the order of
  // rackSizes. Code that picks a set by child index depends on that order.
  SceneObject& content = world.createObject("ListCupContent");
  for (int size : L::rackSizes) {
    SceneObject& set = world.createObject(std::to_string(size), &content);
    createRack(world, set, "EnemyCups", L::enemyRack, size, CupType::Enemy);
    createRack(world, set, "PlayerCups", L::playerRack, size, CupType::Player);
    // A cup count that is not in rackSizes matches no set and would leave the table without cups.
    set.setActive(size == amountCup);
  }
  return content;
}

// The controller always shows the first board, so every board carries the
// plaque of the match being built.
void createBoards(World& world) {
  // The clamp keeps the picture's number within 1 to 5: a LevelRun of 0 uses plaque 1, and 7 uses
  // plaque 5.
  const std::string plaque = "Board/Plaque_" + std::string(DifficultyLevelName(ModelControl::difficultyLevel)) + "_" +
                             std::to_string(std::clamp(ModelControl::LevelRun, 1, L::boardLevels));
  SceneObject& boards = world.createObject("ParentBoardLevels");
  for (DifficultyLevel difficulty : {DifficultyLevel::Easy, DifficultyLevel::Medium, DifficultyLevel::Hard}) {
    SceneObject& byDifficulty = world.createObject(std::string(DifficultyLevelName(difficulty)), &boards);
    for (int level = 1; level <= L::boardLevels; ++level)
      createSprite(world, &byDifficulty, "Level_" + std::to_string(level), plaque.c_str(), L::boardPosition,
                   L::boardSortingOrder);
  }
  world.createObject("LevelRunController").addComponent<LevelRunController>().parentBoardLevels = boards;
}

// Makes one group of targets per rack size, in the same order as the rack sets. Both lists serve
// throws at the opponent's side: listPointPlayer holds the points on his cups, and
// listRandomPointEnemy the points that miss them.
ListPointController& createTargetPoints(World& world) {
  SceneObject& groups = world.createObject("ListPointPlayer");
  for (int size : L::rackSizes) {
    SceneObject& group = world.createObject(std::to_string(size), &groups);
    createPoints(world, group, "Target", size, L::enemyRack, size);
  }
  SceneObject& misses = world.createObject("ListRandomPointEnemy");
  createPoints(world, misses, "Miss", L::missPoints);

  auto& points = world.createObject("ListPointController").addComponent<ListPointController>();
  points.listPointPlayer = groups;
  points.listRandomPointEnemy = misses;
  return points;
}

// A landing mark's template, at its largest so its picture is made big
// enough for its whole life.
SceneObject& createImpactMark(World& world, SceneObject& templates, const char* name, const char* picture,
                              const ImpactMarkLayout& layout) {
  // The position is left at zero because a template is never seen itself; only its clones need a
  // place.
  SceneObject& mark = createSprite(world, &templates, name, picture, {}, layout.sortingOrder).object();
  mark.setLocalScale({layout.to, layout.to, 1});
  auto& impact = mark.addComponent<ImpactMark>();
  impact.from = layout.from;
  impact.to = layout.to;
  impact.lift = layout.lift;
  impact.drop = layout.drop;
  return mark;
}

// Templates sit under a hidden holder; their clones are shown where placed.
// Returns the parent of every ball.
SceneObject& createSpawner(World& world) {
  SceneObject& templates = world.createObject("Templates");
  // Switched off before anything is added, so no template shows while it is being set up.
  templates.setActive(false);

  SceneObject& ball = createSprite(world, &templates, "Ball", "Ball/Ball", {}, L::ballSortingOrder).object();
  ball.setLocalScale({L::ballScale, L::ballScale, 1});
  // With gravity on, the engine would pull the ball down on top of whatever else moves it.
  ball.addComponent<engine::RigidBody3D>().useGravity = false;
  auto& ballController = ball.addComponent<BallController>();
  ballController.SplashMark = createImpactMark(world, templates, "SplashMark", "UI/Splash", L::splashMark);
  ballController.BounceMark = createImpactMark(world, templates, "BounceMark", "UI/BounceMark", L::bounceMark);
  ballController.SinkingBall = createImpactMark(world, templates, "SinkingBall", "Ball/Ball", L::sinkingBall);

  SceneObject& itemObject = world.createObject("Item", &templates);
  auto& itemRenderer = itemObject.addComponent<engine::SpriteRenderer>();
  itemRenderer.sortingOrder = L::itemSortingOrder;  // its sprite comes with its type
  auto& item = itemObject.addComponent<ItemsControl>();
  item.itemRenderer = itemRenderer;
  // The type is not known yet, so every sprite the renderer might be given is listed in advance.
  // The loop runs over spriteName, so a type added there is included without a change here.
  for (int type = 0; type < static_cast<int>(item.spriteName.size()); ++type)
    itemRenderer.mayShow.push_back(item.LoadSprite(type));
  SceneObject& emitter = world.createObject("SoundEffect", &templates);
  auto& emitterPlayer = emitter.addComponent<engine::AudioPlayer>();
  auto& soundEffect = emitter.addComponent<SoundEffect>();
  soundEffect.Sound = emitterPlayer;

  auto& spawner = world.createObject("CreateController").addComponent<CreateController>();
  spawner.ball = ballController;
  spawner.item = item;
  // Center is made outside the hidden holder, so the balls placed under it can be seen. It is also
  // what this function returns.
  spawner.Center = world.createObject("Center");
  spawner.soundEffect = soundEffect;
  return *spawner.Center;
}

// The music and the win screen's voice line play on players of their own.
void createSoundController(World& world) {
  SceneObject& object = world.createObject("SoundsController");
  auto& sounds = object.addComponent<SoundsController>();
  // Both players sit on the same object, so a lookup by type could not tell them apart; the two
  // references do.
  sounds.Music = object.addComponent<engine::AudioPlayer>();
  sounds.EndGame = object.addComponent<engine::AudioPlayer>();
}

}  // namespace

void buildPlayScene(World& world) {
  // With no level data the scene falls back to the smallest rack, 6 cups. The value has to be one
  // of rackSizes.
  const int amountCup = ModelControl::dataLevel ? ModelControl::dataLevel->GetAmountCup() : L::rackSizes[0];
  createCamera(world, L::cameraPosition, L::cameraFieldOfView).getComponent<engine::Camera>()->background =
      L::roomColor;
  createBoards(world);
  SceneObject& rackSets = createRackSets(world, amountCup);

  // The match controller starts before the rack controller.
  SceneObject& matchObject = world.createObject("PagePlayController");
  auto& match = matchObject.addComponent<PagePlayController>();
  createTargetPoints(world);
  // The spawner comes before the canvas parts because the marker for a ball above the screen needs
  // the balls' parent.
  SceneObject& balls = createSpawner(world);
  createSoundController(world);
  createInterfaceSounds(world, false);

  SceneObject& canvas = createCanvas(world);
  createPlayHud(world, matchObject, canvas);
  createTurnBanner(world, canvas);
  createBallAboveMarker(world, canvas, balls);
  match.timeRun = createLabel(world, canvas, "timeRun", L::timeRunLabel);
  match.Score = createLabel(world, canvas, "Score", L::scoreLabel);
  match.level = createLabel(world, canvas, "level", L::levelLabel);
  createLabel(world, canvas, "TimeCaption", L::timeCaption, "TIME");
  createLabel(world, canvas, "ScoreCaption", L::scoreCaption, "SCORE");
  engine::UiImage& cover = createPanel(world, canvas, "Cover", L::cover);
  // The Glasses' dark screen says why it is dark.
  createLabel(world, cover.object(), "CoverCaption", L::coverCaption, "Glasses! You throw this one blind.");
  // Hidden from the start; its caption is a child and goes with it.
  cover.object().setActive(false);

  match.ListCupContent = rackSets;
  match.Cover = cover.object();
  match.Player = createPlayer(world, canvas);
  // The opponent is built with the rack sets, so those must already exist.
  match.Enemy = createOpponent(world, canvas, rackSets);
  // Placed last so far, the cover hides the table and the whole HUD alike.
  // The aim arrow goes over it, since the throw is blind and not the aim, and
  // so does the pause button made after it.
  cover.object().setParent(&canvas);
  // Reads match.Player and its ArrowControl, so it can only run after createPlayer has returned
  // and the arrow is set.
  match.Player->ArrowControl->object().setParent(&canvas);
  createFirstLesson(world, canvas);
  createAdsManager(world);
  // Made after the HUD, the cover and the aim arrow, so that the full-screen win and lose pictures
  // lie over all of them.
  createEndScreens(world, canvas, match);
  if (ModelControl::twoPlayers) createTwoPlayerParts(world, canvas);
  createPlaySettings(world, canvas, matchObject);
  createDebuggerWindow(world);
}

}  // namespace game
