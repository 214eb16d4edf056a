/*
 * Builds the player's side in two steps: first the aiming controls, with the bars in the world and
 * the swipe arrow on the canvas, then the seat that refers to them. PlayerController ties the
 * parts together, holding the controls, the figure, the start point, the landing mark and the
 * gauge. Both controls and the landing mark are left switched off.
 */
#include "game/scenes/PlayScenePlayer.h"

#include <string>

#include "engine/Runtime.h"
#include "engine/SceneObject.h"
#include "engine/SkeletalFigure.h"
#include "engine/SkeletonData.h"
#include "engine/Sprite.h"
#include "engine/SpriteRenderer.h"
#include "engine/UiImage.h"
#include "engine/World.h"
#include "game/player/ArrowControl.h"
#include "game/player/ControlGame.h"
#include "game/player/PlayerController.h"
#include "game/scenes/PlayLayout.h"
#include "game/scenes/SceneParts.h"

namespace game {
namespace {

using engine::SceneObject;
using engine::Vec3;
using engine::World;
using L = PlayLayout;

// Sets the world position, so the point lands where asked even if the parent has been moved or
// turned.
SceneObject& createPoint(World& world, SceneObject& parent, std::string name, Vec3 position) {
  SceneObject& point = world.createObject(std::move(name), &parent);
  point.setPosition(position);
  return point;
}

// createSprite first puts the picture at its parent's origin; the world position then replaces
// that, while the rotation stays relative to the parent.
SceneObject& createPicture(World& world, SceneObject& parent, std::string name, const char* sprite, Vec3 position,
                           float rotation) {
  SceneObject& picture = createSprite(world, &parent, std::move(name), sprite, {}, L::aimMarkSortingOrder).object();
  picture.setPosition(position);
  picture.setLocalRotation(rotation);
  return picture;
}

engine::SpriteRenderer& createBar(World& world, SceneObject& parent, std::string name, Vec3 position, float rotation) {
  SceneObject& bar = createPoint(world, parent, std::move(name), position);
  bar.setLocalRotation(rotation);
  auto& renderer = bar.addComponent<engine::SpriteRenderer>();
  renderer.sortingOrder = L::aimBarSortingOrder;
  return renderer;
}

// Bars, ends, arrows and markers. The bar pictures come with the grid size.
ControlGame& createAimBars(World& world) {
  SceneObject& bars = world.createObject("ControlGame");
  // The ends lie half a length to each side of a bar's centre: a length of 8 around x = 1 would
  // run from -3 to 5. They come from aimBarLength and not from the bar pictures.
  const float half = L::aimBarLength / 2;
  const Vec3 row = L::rowBarCentre;
  const Vec3 column = L::columnBarCentre;

  auto& bottom = createBar(world, bars, "ProcessBottom", row, 0);
  // The column's bar is the row's kind given a quarter turn, which is why its ends differ in y.
  auto& side = createBar(world, bars, "ProcessRight", column, 90);

  auto& control = bars.addComponent<ControlGame>();
  control.ProcessBottom = bottom;
  control.ProcessRight = side;
  control.left = createPoint(world, bars, "left", {row.x - half, row.y, row.z});
  control.right = createPoint(world, bars, "right", {row.x + half, row.y, row.z});
  control.up = createPoint(world, bars, "up", {column.x, column.y + half, column.z});
  control.down = createPoint(world, bars, "down", {column.x, column.y - half, column.z});
  // The arrows start at the left end and the lower end, set off from the bars by aimArrowGap:
  // above the row and to the left of the column.
  control.ArrowRow =
      createPicture(world, bars, "ArrowRow", "ProcessControl/Arrow", {row.x - half, row.y + L::aimArrowGap, row.z}, 0);
  control.ArowColum = createPicture(world, bars, "ArowColum", "ProcessControl/Arrow",
                                    {column.x - L::aimArrowGap, column.y - half, column.z}, 90);
  control.BallRow = createPicture(world, bars, "BallRow", "ProcessControl/Marker", row, 0);
  control.BallColum = createPicture(world, bars, "BallColum", "ProcessControl/Marker", column, 0);
  control.Speed = L::aimArrowSpeed;
  // Hides everything at once, since the bars, ends, arrows and markers are all children of this
  // object.
  bars.setActive(false);
  return control;
}

// A point of the overlay that its children are placed from; it takes no presses.
engine::UiImage& createOverlayPoint(World& world, SceneObject& parent, std::string name) {
  auto& point = world.createObject(std::move(name), &parent).addComponent<engine::UiImage>();
  // No size and no alpha, so only what hangs under the point is seen.
  point.size = {0, 0};
  point.color = {0, 0, 0, 0};
  point.receivesPointer = false;
  return point;
}

// The arrow stands at the screen centre plus its local position; its picture
// is the shake figure, with the still picture as child 0.
ArrowControl& createSwipeArrow(World& world, SceneObject& canvas) {
  SceneObject& arrow = createOverlayPoint(world, canvas, "ArrowControl").object();
  SceneObject& picture = createOverlayPoint(world, arrow, "Arrow").object();
  auto& shake = picture.addComponent<engine::SkeletalFigure>();
  shake.setSkeletonData(
      engine::Runtime::current().resources().load<engine::SkeletonData>("ProcessControl/SkeletonData_Arrow"));
  // Being created before any other child makes this child 0; a child added ahead of it would shift
  // the number.
  auto& still = world.createObject("Still", &picture).addComponent<engine::UiImage>();
  still.sprite = engine::Runtime::current().resources().load<engine::Sprite>("ProcessControl/SwipeArrow");
  still.size = L::swipeArrowSize;
  still.receivesPointer = false;
  still.object().setLocalPosition({L::swipeArrowOffset.x, L::swipeArrowOffset.y, 0});

  auto& swipe = arrow.addComponent<ArrowControl>();
  swipe.Arrow = picture;
  // The arrow's object is not moved here; RestPoint only records the place for the component.
  swipe.RestPoint = {L::swipeArrowRest.x, L::swipeArrowRest.y, 0};
  arrow.setActive(false);
  return swipe;
}

// Apart from the seat, which is hidden while the ball flies.
SceneObject& createLandingMark(World& world) {
  SceneObject& mark =
      createSprite(world, nullptr, "LandingMark", "UI/BounceMark", {}, L::impactMarkSortingOrder).object();
  mark.setLocalScale({L::landingMarkScale, L::landingMarkScale, 1});
  mark.setActive(false);
  return mark;
}

}  // namespace

PlayerController& createPlayer(World& world, SceneObject& canvas) {
  ControlGame& controlGame = createAimBars(world);
  ArrowControl& swipe = createSwipeArrow(world, canvas);

  SceneObject& seat = world.createObject("Player");
  seat.setLocalPosition(L::playerBallStart);
  auto& figure = seat.addComponent<engine::SkeletalFigure>();
  figure.setSkeletonData(
      engine::Runtime::current().resources().load<engine::SkeletonData>("Player/SkeletonData_Player"));
  figure.sortingOrder = L::playerSortingOrder;
  // The start point gets no offset, so it stands where the seat does and moves along with it.
  SceneObject& start = world.createObject("StartPos", &seat);

  auto& player = seat.addComponent<PlayerController>();
  player.ArrowControl = swipe;
  player.StartPos = start;
  player.skeletonAnim = figure;
  player.controlGame = controlGame;
  player.LandingMark = createLandingMark(world);
  // The fill is what comes back, so PlayerController holds the fill and not the well around it.
  player.ImgToxic = createGauge(world, canvas, "PlayerToxic", L::playerToxic, "Player/Toxic");
  // Whose gauge it is; the opponent's has his name above it.
  player.Caption = createLabel(world, canvas, "PlayerToxicCaption", L::playerToxicCaption, "You");
  createOverlayPicture(world, canvas, "PlayerFace", L::playerFace, "UI/FacePlayer");
  return player;
}

}  // namespace game
