// Every authored number of the services' own screens: the board of a
// leaderboard or of the achievements, and the short notice, in 1080 x 1920
// reference units.
#pragma once

#include <array>

#include "game/scenes/PopUpLayout.h"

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

  // On the card's header band.
  static constexpr LabelLayout title{
      .placement = kMiddle.at(0, 462).sized(600, 110), .fontSize = 64, .color = ink, .bold = true};

  // The column captions, then the rows from the top.
  static constexpr float headerY = 320;
  static constexpr float firstRowY = 240;
  static constexpr float rowSpacing = 76;
  static constexpr int maxRows = 10;
  static constexpr float rowHeight = 64;
  static constexpr float textSize = 36;
  // The local player's row stands on a band of the header's cream.
  static constexpr PanelLayout ownBand{.placement = kMiddle.sized(770, 70), .color = {0.94f, 0.88f, 0.75f, 1}};
  // Any other row that a tap opens: the same band, unseen.
  static constexpr PanelLayout rowBand{.placement = ownBand.placement, .color = {1, 1, 1, 0}};
  static constexpr float wholeRowWidth = 740;  // a row of one cell: a heading across the card
  static constexpr std::array<ServiceColumnLayout, 4> fourColumns{{{-340, 60, engine::TextAlignment::Center},
                                                                   {-150, 300, engine::TextAlignment::Left},
                                                                   {80, 140, engine::TextAlignment::Right},
                                                                   {275, 210, engine::TextAlignment::Center}}};
  static constexpr std::array<ServiceColumnLayout, 3> threeColumns{{{-170, 400, engine::TextAlignment::Left},
                                                                    {110, 160, engine::TextAlignment::Center},
                                                                    {275, 210, engine::TextAlignment::Center}}};
  // The switch between a table's views, along the card's foot, the shown
  // view's tab in red.
  static constexpr float viewSpacing = 250;
  static constexpr PanelLayout viewTab{
      .placement = kMiddle.at(0, -505).sized(230, 58), .color = kUntinted, .picture = "UI/ButtonGrey"};
  static constexpr PanelLayout shownViewTab{
      .placement = viewTab.placement, .color = kUntinted, .picture = "UI/ButtonRed"};
  static constexpr LabelLayout emptyText{.placement = kMiddle.sized(700, 80), .fontSize = 40, .color = muted};

  // Across the top of the screen, over everything, for a few seconds.
  static constexpr PanelLayout noticeBand{.placement = kTopMiddle.at(0, -40).sized(1020, 120),
                                          .color = {0.1f, 0.13f, 0.19f, 0.9f}};
  static constexpr LabelLayout noticeText{.placement = kMiddle.sized(980, 100), .fontSize = 34, .color = {1, 1, 1, 1}};
  static constexpr float noticeSeconds = 4;
};

}  // namespace game
