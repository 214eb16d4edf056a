// Every authored number of the play scene.
//
// World units; y is up the screen, z is depth. The camera shows the plane
// z = -1 at 100 reference units per world unit, centred on y = 1.5, so a
// finger over a cup of the opponent's rack lies over that cup's target point.
#pragma once

#include <array>

#include "engine/Color.h"
#include "engine/Vec.h"
#include "game/scenes/SceneParts.h"

namespace game {

// A landing mark grows from one scale to another, this far above its point.
struct ImpactMarkLayout {
  float from;
  float to;
  float lift;  // world units
  float drop;  // world units over its life
  int sortingOrder;
};

// A triangle rack: row 0 holds one cup per grid column, each further row one
// fewer, every row centred. Cups are numbered row by row, left to right.
struct RackShape {
  float firstRowY;
  float rowStep;  // added per row: negative runs down the screen
  float cupSpacing;
  float depth;
  float cupScale;
};

struct PlayLayout {
  static constexpr engine::Vec3 cameraPosition{0, 1.5f, -11.66f};
  static constexpr float cameraFieldOfView = 84;
  static constexpr engine::Color roomColor{0.09f, 0.07f, 0.11f, 1};  // behind the table

  static constexpr std::array<int, 3> rackSizes{6, 10, 15};  // rack sets, in child order

  // The opponent's rack at the top, its widest row farthest from the player
  // and its tip towards him. Rows 0.44 apart and cups 0.5 apart keep the
  // largest hit boxes (0.23 x 0.2 each side) from overlapping.
  static constexpr RackShape enemyRack{5.3f, -0.44f, 0.5f, -1, 1};
  // The player's rack at the bottom, nearer the seat, so drawn larger.
  static constexpr RackShape playerRack{-6.5f, 0.78f, 0.9f, -1, 1.8f};

  // Aims of a player's throw at no cup: clear of every hit box of the
  // opponent's racks.
  static constexpr std::array<engine::Vec3, 4> missPoints{
      {{-1.9f, 4.6f, -1}, {1.9f, 4.6f, -1}, {-0.8f, 2.9f, -1}, {0.8f, 2.9f, -1}}};
  // The opponent's misses: beside and in front of the player's racks.
  static constexpr std::array<engine::Vec3, 4> offRackPoints{
      {{-3.2f, -5.6f, -1}, {3.2f, -5.6f, -1}, {-1.5f, -3.0f, -1}, {1.5f, -3.0f, -1}}};

  static constexpr engine::Vec3 playerBallStart{0, -1.6f, -3};  // the seat: the figure's hand holds the ball here

  // The player's figure draws over the cups and under a ball in flight.
  static constexpr int playerSortingOrder = 4;
  // The settings button, in the top right corner, above the opponent's name.
  static constexpr PanelLayout settingsButton{
      .placement = kTopRight.at(-30, -30).sized(130, 130), .color = kUntinted, .picture = "UI/ButtonRoundGrey"};
  // His drink gauge, under the score at the top left.
  static constexpr LabelLayout playerToxicCaption{.placement = kTopLeft.at(40, -190).sized(330, 56),
                                                  .fontSize = 42,
                                                  .color = {1, 1, 1, 1},
                                                  .alignment = engine::TextAlignment::Left};
  static constexpr GaugeLayout playerToxic{
      .well = {.placement = kTopLeft.at(40, -140).sized(330, 44), .color = kUntinted, .picture = "UI/GaugeWell"},
      .fillSize = {318, 32}};
  // Each side's face at the inner end of its gauge.
  static constexpr PanelLayout playerFace{.placement = kTopLeft.at(385, -126).sized(72, 72), .color = kUntinted};
  // The aim bars: one below the player's rack, one at the table's right
  // edge, both as long as the bar pictures' grids. A step of 0.06 a frame
  // keeps an arrow about ten frames within a grid position's tolerance.
  static constexpr float aimBarLength = 6.4f;
  static constexpr engine::Vec3 rowBarCentre{0, -7.6f, -1};
  static constexpr engine::Vec3 columnBarCentre{4.75f, -3.0f, -1};
  static constexpr float aimArrowGap = 0.42f;    // from a bar to its arrow
  static constexpr float aimArrowSpeed = 0.06f;  // world units per frame
  // The swipe arrow's still picture: the ring's centre, 70 units above the
  // picture's centre, is the point under the finger.
  static constexpr engine::Vec2 swipeArrowSize{160, 300};
  static constexpr engine::Vec2 swipeArrowOffset{0, -70};
  static constexpr engine::Vec2 swipeArrowRest{0, -100};  // the table's middle, between the racks
  // The first lesson's finger, its tip at the top of the index; canvas points.
  static constexpr PanelLayout lessonFinger{
      .placement = {.pivot = {0.33f, 1}, .size = {150, 200}}, .color = kUntinted, .picture = "UI/Finger"};
  static constexpr PanelLayout lessonTapFinger{
      .placement = {.pivot = {0.33f, 0}, .size = {150, 200}}, .color = kUntinted, .picture = "UI/FingerDown"};
  static constexpr engine::Vec2 lessonSwipeFrom{0, -620};
  static constexpr engine::Vec2 lessonSwipeTo{0, 420};  // over the opponent's rack
  static constexpr engine::Vec2 lessonRowBar{0, -910};
  static constexpr engine::Vec2 lessonColumnBar{440, -450};
  static constexpr int aimBarSortingOrder = 6;
  static constexpr int aimMarkSortingOrder = 7;
  static constexpr float ballScale = 0.45f;
  static constexpr int ballSortingOrder = 5;
  static constexpr int cupSortingOrder = 2;
  static constexpr int itemSortingOrder = 3;  // over its cup, under the ball
  static constexpr int impactMarkSortingOrder = 4;
  // Out of the cup's mouth.
  static constexpr ImpactMarkLayout splashMark{0.6f, 1.35f, 0.35f, 0, impactMarkSortingOrder};
  static constexpr ImpactMarkLayout bounceMark{0.35f, 0.8f, 0, 0, impactMarkSortingOrder};
  static constexpr float landingMarkScale = 0.5f;  // the last throw's, kept small beside the cups
  // The sunk ball, at the size it landed, drops under the cups: the cup's
  // front hides it as it goes down.
  static constexpr ImpactMarkLayout sinkingBall{1, 1, 0.1f, 1.6f, cupSortingOrder - 1};

  // The opponent stands behind his rack; his ball start point per level.
  // His figure's origin is his waist; each ball starts where his throwing
  // hand lets go of it.
  static constexpr engine::Vec3 enemyPosition{0, 6.1f, -1};
  static constexpr std::array<engine::Vec3, 5> enemyBallStarts{
      {{0.52f, 6.56f, -1}, {0.52f, 6.56f, -1}, {0.52f, 6.56f, -1}, {0.52f, 6.56f, -1}, {0.52f, 6.56f, -1}}};
  static constexpr int enemyLevelObjects = 5;  // children 1 to 5 of the opponent's level-specific group
  // Drawn behind the table, which hides him below its far edge: he falls out of sight.
  static constexpr int enemySortingOrder = -1;
  // His drink gauge, under his name, which sits under the pause button at
  // the top right so that no name runs under the button.
  // An outlined well with a light rim, so an empty gauge still shows against the dark room.
  static constexpr GaugeLayout enemyToxic{
      .well = {.placement = kTopRight.at(-40, -265).sized(330, 44), .color = kUntinted, .picture = "UI/GaugeWell"},
      .fillSize = {318, 32}};
  static constexpr PanelLayout enemyFace{.placement = kTopRight.at(-385, -251).sized(72, 72), .color = kUntinted};

  // Where the opponent falls, on his gauge: placed at the match's set-up.
  // Its line crosses the gauge; the star above it stands clear.
  static constexpr PanelLayout knockoutMark{
      .placement = kMiddle.at(0, 10).sized(24, 72), .color = kUntinted, .picture = "UI/KnockoutMark"};

  // The HUD's dressing: the level's table in one of three variants, over
  // the level's background, which fills the camera's view behind everything.
  static constexpr engine::Vec3 tablePosition{0, -0.85f, -1};
  static constexpr int tableSortingOrder = 0;
  static constexpr int tableVariants = 3;
  static constexpr engine::Vec3 backgroundPosition{0, 1.5f, -1};
  static constexpr int backgroundSortingOrder = -2;  // behind the opponent
  // The score popup, over the middle of the table, clear of the largest
  // rack's front cup.
  // White, as HUD numbers are: while it fades a gold turned olive on the felt.
  static constexpr LabelLayout popupScore{.placement = kMiddle.at(0, 20).sized(700, 160),
                                          .fontSize = 130,
                                          .color = {1, 1, 1, 1},
                                          .bold = true,
                                          .outline = 8};
  static constexpr LabelLayout popupCombo{.placement = kMiddle.at(0, -110).sized(700, 110),
                                          .fontSize = 80,
                                          .color = {1, 1, 1, 1},
                                          .bold = true,
                                          .outline = 6};

  // A plaque at the far edge of the table: the match's difficulty in its
  // colour and a star per level (tools/make-plaques.py).
  static constexpr engine::Vec3 boardPosition{0, 6.05f, -1};
  static constexpr int boardSortingOrder = 1;
  static constexpr int boardLevels = 5;

  // The HUD's numbers are in a face whose digits share one width, so a
  // count does not jiggle as it runs.
  static constexpr LabelLayout timeRunLabel{
      .placement = kTopMiddle.at(0, -40).sized(360, 110), .fontSize = 84, .color = {1, 1, 1, 1}, .strong = true};
  static constexpr LabelLayout scoreLabel{.placement = kTopLeft.at(40, -55).sized(310, 80),
                                          .fontSize = 56,
                                          .color = {1, 0.9f, 0.4f, 1},
                                          .alignment = engine::TextAlignment::Left,
                                          .strong = true};
  // Small muted captions over the clock and the score, so a new player
  // knows which number is which; their boxes end where the numbers' begin.
  static constexpr LabelLayout timeCaption{.placement = kTopMiddle.at(0, -4).sized(360, 36),
                                           .fontSize = 36,
                                           .color = {0.867f, 0.898f, 0.937f, 1},
                                           .strong = true};
  static constexpr LabelLayout scoreCaption{.placement = kTopLeft.at(40, -14).sized(310, 40),
                                            .fontSize = 36,
                                            .color = {0.867f, 0.898f, 0.937f, 1},
                                            .alignment = engine::TextAlignment::Left,
                                            .strong = true};
  static constexpr LabelLayout levelLabel{.placement = kTopRight.at(-40, -175).sized(330, 80),
                                          .fontSize = 56,
                                          .color = {1, 1, 1, 1},
                                          .alignment = engine::TextAlignment::Right};
  // The turn cue, over the middle of the table, clear of the HUD.
  // Hangs from the top edge; only its x follows the ball.
  static constexpr PanelLayout ballAboveMarker{
      .placement = kTopMiddle.at(0, -6).sized(72, 96), .color = kUntinted, .picture = "UI/BallAbove"};
  static constexpr PanelLayout turnBanner{.placement = kMiddle.sized(600, 140), .color = kUntinted};
  static constexpr PanelLayout cover{.placement = kMiddle.sized(1080, 1920), .color = {0.05f, 0.05f, 0.08f, 1}};
  // Well below the hidden rack, where the aim arrow rests.
  static constexpr LabelLayout coverCaption{
      .placement = kMiddle.at(0, -420).sized(1000, 100), .fontSize = 56, .color = {1, 0.9f, 0.4f, 1}, .bold = true};

  // The win and lose screens: full-screen overlays over the whole match.
  static constexpr PanelLayout endScreen{.placement = kMiddle.sized(1080, 1920), .color = kUntinted};
  static constexpr PanelLayout loseScreen{
      .placement = endScreen.placement, .color = kUntinted, .picture = "UI/LoseBackground"};
  // Outlined: the win screen's rays are bright behind it.
  static constexpr LabelLayout winTitle{.placement = kMiddle.at(0, 690).sized(1000, 200),
                                        .fontSize = 150,
                                        .color = {1, 0.85f, 0.3f, 1},
                                        .bold = true,
                                        .outline = 8};
  static constexpr LabelLayout loseTitle{.placement = kMiddle.at(0, 690).sized(1000, 200),
                                         .fontSize = 150,
                                         .color = {0.95f, 0.35f, 0.3f, 1},
                                         .bold = true,
                                         .outline = 8};
  // Behind the level's picture, turning; confetti falls over the screen.
  static constexpr PanelLayout winRays{.placement = kMiddle.at(0, 170).sized(1300, 1300), .color = kUntinted};
  static constexpr int confettiPieces = 16;
  static constexpr PanelLayout confetti{.placement = kMiddle.sized(44, 44), .color = kUntinted};
  static constexpr std::array<const char*, 4> confettiPictures{
      {"UI/Confetti1", "UI/Confetti2", "UI/Confetti3", "UI/Confetti4"}};
  static constexpr PanelLayout winPicture{.placement = kMiddle.at(0, 170).sized(640, 640), .color = kUntinted};
  static constexpr LabelLayout winScoreCaption{
      .placement = kMiddle.at(0, -230).sized(900, 80), .fontSize = 56, .color = {1, 1, 1, 1}, .outline = 5};
  static constexpr LabelLayout winScore{.placement = kMiddle.at(0, -340).sized(900, 140),
                                        .fontSize = 120,
                                        .color = {1, 0.9f, 0.4f, 1},
                                        .bold = true,
                                        .outline = 7};
  // Red, the primary button's colour: white on green did not read on the
  // green rays.
  static constexpr PanelLayout nextLevelButton{
      .placement = kMiddle.at(0, -620).sized(560, 160), .color = kUntinted, .picture = "UI/ButtonRed"};
  static constexpr LabelLayout loseScoreCaption{
      .placement = kMiddle.at(0, 400).sized(900, 80), .fontSize = 56, .color = {1, 1, 1, 1}};
  static constexpr LabelLayout loseScore{
      .placement = kMiddle.at(0, 300).sized(900, 130), .fontSize = 110, .color = {1, 0.9f, 0.4f, 1}, .bold = true};
  static constexpr LabelLayout highScoreCaption{
      .placement = kMiddle.at(0, 150).sized(900, 80), .fontSize = 56, .color = {1, 1, 1, 1}};
  static constexpr LabelLayout highScore{
      .placement = kMiddle.at(0, 50).sized(900, 130), .fontSize = 110, .color = {0.6f, 0.85f, 1, 1}, .bold = true};
  // Where the lose screen's texts come in from, and when.
  static constexpr engine::Vec2 loseTitleFrom{0, 700};
  static constexpr engine::Vec2 loseScoreFrom{-1100, 0};
  static constexpr engine::Vec2 loseHighScoreFrom{1100, 0};
  static constexpr float loseScoreDelay = 0.25f;
  static constexpr float loseHighScoreDelay = 0.4f;
  // The lose screen's buttons, top to bottom: replay, share, ranking, main menu;
  // replay is the one to press, main menu is the way back.
  static constexpr engine::Vec2 loseButtonSize{620, 150};
  static constexpr float loseFirstButtonY = -190;
  static constexpr float loseButtonStep = -190;
  static constexpr std::array<const char*, 4> loseButtonPictures{
      {"UI/ButtonGreen", "UI/ButtonBlue", "UI/ButtonBlue", "UI/ButtonGrey"}};
  static constexpr float buttonCaptionSize = 68;
};

}  // namespace game
