// Every authored number of the services' own screens: the board of a
// leaderboard or of the achievements, and the short notice, in 1080 x 1920
// reference units.
#pragma once

#include <array>

#include "game/scenes/SceneParts.h"

namespace game {

struct ServiceColumnLayout {
  float centre = 0;  // x on the card
  float width = 100;
  engine::TextAlignment alignment = engine::TextAlignment::Left;
};

struct ServiceScreensLayout {
  static constexpr engine::Color ink{0.1f, 0.13f, 0.19f, 1};
  static constexpr engine::Color body{0.23f, 0.2f, 0.15f, 1};
  static constexpr engine::Color muted{0.42f, 0.35f, 0.24f, 1};

  static constexpr PanelLayout shade{{{0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {1080, 1920}}, {0, 0, 0, 0.6f}};
  static constexpr PanelLayout card{{{0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {840, 1120}}, kUntinted, "UI/Panel"};
  // On the card's header band.
  static constexpr LabelLayout title{{{0.5f, 0.5f}, {0.5f, 0.5f}, {0, 462}, {600, 110}}, 64, ink,
                                     engine::TextAlignment::Center, true};
  static constexpr PanelLayout close{{{0.5f, 0.5f}, {0.5f, 0.5f}, {350, 480}, {110, 110}}, kUntinted,
                                     "UI/ButtonRoundRed"};
  static constexpr float closeCaptionSize = 60;

  // The column captions, then the rows from the top.
  static constexpr float headerY = 320;
  static constexpr float firstRowY = 240;
  static constexpr float rowSpacing = 76;
  static constexpr int maxRows = 10;
  static constexpr float rowHeight = 64;
  static constexpr float textSize = 36;
  // The local player's row stands on a band of the header's cream.
  static constexpr PanelLayout ownBand{{{0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {770, 70}}, {0.94f, 0.88f, 0.75f, 1}};
  static constexpr float wholeRowWidth = 740;  // a row of one cell: a heading across the card
  static constexpr std::array<ServiceColumnLayout, 4> fourColumns{{{-340, 60, engine::TextAlignment::Center},
                                                                   {-150, 300, engine::TextAlignment::Left},
                                                                   {80, 140, engine::TextAlignment::Right},
                                                                   {275, 210, engine::TextAlignment::Center}}};
  static constexpr std::array<ServiceColumnLayout, 3> threeColumns{{{-170, 400, engine::TextAlignment::Left},
                                                                    {110, 160, engine::TextAlignment::Center},
                                                                    {275, 210, engine::TextAlignment::Center}}};
  static constexpr LabelLayout emptyText{{{0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {700, 80}}, 40, muted,
                                         engine::TextAlignment::Center, false};

  // Across the top of the screen, over everything, for a few seconds.
  static constexpr PanelLayout noticeBand{{{0.5f, 1}, {0.5f, 1}, {0, -40}, {1020, 120}}, {0.1f, 0.13f, 0.19f, 0.9f}};
  static constexpr LabelLayout noticeText{{{0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {980, 100}}, 34, {1, 1, 1, 1},
                                          engine::TextAlignment::Center, false};
  static constexpr float noticeSeconds = 4;
};

}  // namespace game
