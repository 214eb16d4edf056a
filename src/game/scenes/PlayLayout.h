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
  static constexpr std::array<engine::Vec3, 4> missPoints{{{-1.9f, 4.6f, -1}, {1.9f, 4.6f, -1}, {-0.8f, 2.9f, -1},
                                                           {0.8f, 2.9f, -1}}};
  // The opponent's misses: beside and in front of the player's racks.
  static constexpr std::array<engine::Vec3, 4> offRackPoints{{{-3.2f, -5.6f, -1}, {3.2f, -5.6f, -1},
                                                              {-1.5f, -3.0f, -1}, {1.5f, -3.0f, -1}}};

  static constexpr engine::Vec3 playerBallStart{0, -1.6f, -3};  // the seat: the figure's hand holds the ball here

  // The player's figure draws over the cups and under a ball in flight.
  static constexpr int playerSortingOrder = 4;
  // His drink gauge, under the score at the top left.
  static constexpr LabelLayout playerToxicCaption{{{0, 1}, {0, 1}, {40, -190}, {330, 56}}, 42, {1, 1, 1, 1},
                                                  engine::TextAlignment::Left, false};
  static constexpr GaugeLayout playerToxic{{{{0, 1}, {0, 1}, {40, -140}, {330, 44}}, {0.85f, 0.88f, 0.95f, 0.3f}},
                                           {318, 32}};
  // Each side's face at the inner end of its gauge.
  static constexpr PanelLayout playerFace{{{0, 1}, {0, 1}, {385, -126}, {72, 72}}, kUntinted};
  // The aim bars: one below the player's rack, one at the table's right
  // edge, both as long as the bar pictures' grids. A step of 0.06 a frame
  // keeps an arrow about ten frames within a grid position's tolerance.
  static constexpr float aimBarLength = 6.4f;
  static constexpr engine::Vec3 rowBarCentre{0, -7.6f, -1};
  static constexpr engine::Vec3 columnBarCentre{4.75f, -3.0f, -1};
  static constexpr float aimArrowGap = 0.42f;  // from a bar to its arrow
  static constexpr float aimArrowSpeed = 0.06f;  // world units per frame
  // The swipe arrow's still picture: the ring's centre, 70 units above the
  // picture's centre, is the point under the finger.
  static constexpr engine::Vec2 swipeArrowSize{160, 300};
  static constexpr engine::Vec2 swipeArrowOffset{0, -70};
  static constexpr int aimBarSortingOrder = 6;
  static constexpr int aimMarkSortingOrder = 7;
  static constexpr float ballScale = 0.45f;
  static constexpr int ballSortingOrder = 5;
  static constexpr int cupSortingOrder = 2;
  static constexpr int itemSortingOrder = 3;  // over its cup, under the ball
  static constexpr int impactMarkSortingOrder = 4;
  static constexpr ImpactMarkLayout splashMark{0.5f, 1.0f, 0.35f, 0, impactMarkSortingOrder};  // out of the cup's mouth
  static constexpr ImpactMarkLayout bounceMark{0.35f, 0.8f, 0, 0, impactMarkSortingOrder};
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
  // A light well, so an empty gauge still shows against the dark room.
  static constexpr GaugeLayout enemyToxic{{{{1, 1}, {1, 1}, {-40, -265}, {330, 44}}, {0.85f, 0.88f, 0.95f, 0.3f}},
                                          {318, 32}};
  static constexpr PanelLayout enemyFace{{{1, 1}, {1, 1}, {-385, -251}, {72, 72}}, kUntinted};

  // Where the opponent falls, on his gauge: placed at the match's set-up.
  // Its line crosses the gauge; the star above it stands clear.
  static constexpr PanelLayout knockoutMark{{{0.5f, 0.5f}, {0.5f, 0.5f}, {0, 10}, {24, 72}}, kUntinted,
                                            "UI/KnockoutMark"};

  // The HUD's dressing: the level's table in one of three variants, over
  // the level's background, which fills the camera's view behind everything.
  static constexpr engine::Vec3 tablePosition{0, -0.85f, -1};
  static constexpr int tableSortingOrder = 0;
  static constexpr int tableVariants = 3;
  static constexpr engine::Vec3 backgroundPosition{0, 1.5f, -1};
  static constexpr int backgroundSortingOrder = -2;  // behind the opponent
  // The score popup, over the middle of the table, clear of the largest
  // rack's front cup.
  static constexpr LabelLayout popupScore{{{0.5f, 0.5f}, {0.5f, 0.5f}, {0, 20}, {700, 160}}, 130, {1, 0.85f, 0.3f, 1},
                                          engine::TextAlignment::Center, true, 8};
  static constexpr LabelLayout popupCombo{{{0.5f, 0.5f}, {0.5f, 0.5f}, {0, -110}, {700, 110}}, 80, {1, 0.85f, 0.3f, 1},
                                          engine::TextAlignment::Center, true, 6};

  // A plaque at the far edge of the table, coloured by difficulty.
  static constexpr engine::Vec3 boardPosition{0, 6.05f, -1};
  static constexpr int boardSortingOrder = 1;
  static constexpr int boardLevels = 5;
  static constexpr std::array<engine::Color, 3> boardColors{
      {{0.35f, 0.75f, 0.35f, 1}, {0.95f, 0.65f, 0.2f, 1}, {0.85f, 0.25f, 0.25f, 1}}};

  static constexpr LabelLayout timeRunLabel{{{0.5f, 1}, {0.5f, 1}, {0, -40}, {360, 110}}, 84, {1, 1, 1, 1},
                                            engine::TextAlignment::Center, true};
  static constexpr LabelLayout scoreLabel{{{0, 1}, {0, 1}, {40, -55}, {310, 80}}, 56, {1, 0.9f, 0.4f, 1},
                                          engine::TextAlignment::Left, true};
  static constexpr LabelLayout levelLabel{{{1, 1}, {1, 1}, {-40, -175}, {330, 80}}, 56, {1, 1, 1, 1},
                                          engine::TextAlignment::Right, false};
  // The turn cue, over the middle of the table, clear of the HUD.
  // Hangs from the top edge; only its x follows the ball.
  static constexpr PanelLayout ballAboveMarker{{{0.5f, 1}, {0.5f, 1}, {0, -6}, {72, 96}}, kUntinted, "UI/BallAbove"};
  static constexpr PanelLayout turnBanner{{{0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {600, 140}}, kUntinted};
  static constexpr PanelLayout cover{{{0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {1080, 1920}}, {0.05f, 0.05f, 0.08f, 0.94f}};
  static constexpr LabelLayout coverCaption{{{0.5f, 0.5f}, {0.5f, 0.5f}, {0, 420}, {1000, 100}}, 56, {1, 0.9f, 0.4f, 1},
                                            engine::TextAlignment::Center, true};

  // The win and lose screens: full-screen overlays over the whole match.
  static constexpr PanelLayout endScreen{{{0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {1080, 1920}}, kUntinted};
  static constexpr PanelLayout loseScreen{endScreen.placement, kUntinted, "UI/LoseBackground"};
  // Outlined: the win screen's rays are bright behind it.
  static constexpr LabelLayout winTitle{{{0.5f, 0.5f}, {0.5f, 0.5f}, {0, 690}, {1000, 200}}, 150, {1, 0.85f, 0.3f, 1},
                                        engine::TextAlignment::Center, true, 8};
  static constexpr LabelLayout loseTitle{{{0.5f, 0.5f}, {0.5f, 0.5f}, {0, 690}, {1000, 200}}, 150,
                                               {0.95f, 0.35f, 0.3f, 1}, engine::TextAlignment::Center, true};
  // Behind the level's picture, turning; confetti falls over the screen.
  static constexpr PanelLayout winRays{{{0.5f, 0.5f}, {0.5f, 0.5f}, {0, 170}, {1300, 1300}}, kUntinted};
  static constexpr int confettiPieces = 16;
  static constexpr PanelLayout confetti{{{0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {44, 44}}, kUntinted};
  static constexpr std::array<const char*, 4> confettiPictures{
      {"UI/Confetti1", "UI/Confetti2", "UI/Confetti3", "UI/Confetti4"}};
  static constexpr PanelLayout winPicture{{{0.5f, 0.5f}, {0.5f, 0.5f}, {0, 170}, {640, 640}}, kUntinted};
  static constexpr LabelLayout winScoreCaption{{{0.5f, 0.5f}, {0.5f, 0.5f}, {0, -230}, {900, 80}}, 56,
                                               {1, 1, 1, 1}, engine::TextAlignment::Center, false, 5};
  static constexpr LabelLayout winScore{{{0.5f, 0.5f}, {0.5f, 0.5f}, {0, -340}, {900, 140}}, 120,
                                        {1, 0.9f, 0.4f, 1}, engine::TextAlignment::Center, true, 7};
  // Red, the primary button's colour: white on green did not read on the
  // green rays.
  static constexpr PanelLayout nextLevelButton{{{0.5f, 0.5f}, {0.5f, 0.5f}, {0, -620}, {560, 160}}, kUntinted,
                                               "UI/ButtonRed"};
  static constexpr LabelLayout loseScoreCaption{{{0.5f, 0.5f}, {0.5f, 0.5f}, {0, 400}, {900, 80}}, 56,
                                                {1, 1, 1, 1}, engine::TextAlignment::Center, false};
  static constexpr LabelLayout loseScore{{{0.5f, 0.5f}, {0.5f, 0.5f}, {0, 300}, {900, 130}}, 110,
                                         {1, 0.9f, 0.4f, 1}, engine::TextAlignment::Center, true};
  static constexpr LabelLayout highScoreCaption{{{0.5f, 0.5f}, {0.5f, 0.5f}, {0, 150}, {900, 80}}, 56,
                                                {1, 1, 1, 1}, engine::TextAlignment::Center, false};
  static constexpr LabelLayout highScore{{{0.5f, 0.5f}, {0.5f, 0.5f}, {0, 50}, {900, 130}}, 110,
                                         {0.6f, 0.85f, 1, 1}, engine::TextAlignment::Center, true};
  // Where the lose screen's texts come in from, and when.
  static constexpr engine::Vec2 loseTitleFrom{0, 700};
  static constexpr engine::Vec2 loseScoreFrom{-1100, 0};
  static constexpr engine::Vec2 loseHighScoreFrom{1100, 0};
  static constexpr float loseScoreDelay = 0.25f;
  static constexpr float loseHighScoreDelay = 0.4f;
  // The lose screen's buttons, top to bottom: replay, share, ranking, main menu.
  static constexpr engine::Vec2 loseButtonSize{620, 150};
  static constexpr float loseFirstButtonY = -190;
  static constexpr float loseButtonStep = -190;
  static constexpr std::array<const char*, 4> loseButtonPictures{
      {"UI/ButtonGreen", "UI/ButtonBlue", "UI/ButtonRed", "UI/ButtonGrey"}};
  static constexpr float buttonCaptionSize = 68;
};

}  // namespace game
