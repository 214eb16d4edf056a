/*
 * Turns a service table into a board of labels and buttons, and a text into a passing notice, both
 * hung on the overlay canvas. The board is a full shade carrying UIServiceBoard with a card on it,
 * and title, close button, view tabs and rows go on the card. Columns are worked out once and
 * shared by the caption row and the data rows, so the cells line up. Creation order is drawing
 * order here, which is why bands come before their cells.
 */
#include "game/scenes/ServiceScreens.h"

#include <algorithm>
#include <numeric>
#include <span>
#include <vector>

#include "engine/SceneObject.h"
#include "engine/ServiceScreens.h"
#include "engine/UiElement.h"
#include "engine/World.h"
#include "game/scenes/ServiceScreensLayout.h"
#include "game/ui/UIButton.h"
#include "game/ui/UIServiceBoard.h"
#include "game/ui/UIServiceNotice.h"

namespace game {
namespace {

using L = ServiceScreensLayout;

// The scene's overlay, where the screen goes last, so it is drawn over the
// rest and takes the presses first; a canvas of its own in a scene without
// one.
engine::SceneObject& overlayOf(engine::World& world) {
  if (auto* canvas = world.findFirstActive<engine::UiCanvas>()) return canvas->object();
  return createCanvas(world);
}

// Widths given by the table win when there is one for each column; they are laid edge to edge and
// centred on the card. Widths 200, 300, 200 start at -350 and give centres -250, 0 and 250.
// Otherwise three columns use their own preset, and other counts take the leading entries of the
// four-column preset, so a fifth column gets no place.
std::vector<ServiceColumnLayout> columnsFor(const engine::ServiceTable& table) {
  const std::size_t count = table.columns.size();
  if (table.columnWidths.size() == count) {
    std::vector<ServiceColumnLayout> columns;
    float left = -std::accumulate(table.columnWidths.begin(), table.columnWidths.end(), 0.0f) / 2;
    for (const float width : table.columnWidths) {
      columns.push_back({left + width / 2, width, engine::TextAlignment::Left});
      left += width;
    }
    return columns;
  }
  if (count == L::threeColumns.size()) return {L::threeColumns.begin(), L::threeColumns.end()};
  const auto shown = std::span(L::fourColumns).first(std::min(count, L::fourColumns.size()));
  return {shown.begin(), shown.end()};
}

LabelLayout cellLayout(const ServiceColumnLayout& column, float y, engine::Color color, bool bold) {
  return {.placement = kMiddle.at(column.centre, y).sized(column.width, L::rowHeight),
          .fontSize = L::textSize,
          .color = color,
          .alignment = column.alignment,
          .bold = bold};
}

// A row with a single cell becomes a heading across the card, always bold and in ink, whatever
// colour and weight were passed. Otherwise cells pair with columns by index, and the surplus of
// the longer list is dropped.
void buildRow(engine::World& world, engine::SceneObject& card, std::span<const ServiceColumnLayout> columns,
              const std::vector<std::string>& cells, float y, engine::Color color, bool bold) {
  if (cells.size() == 1) {
    const ServiceColumnLayout across{0, L::wholeRowWidth, engine::TextAlignment::Left};
    createLabel(world, card, "Heading", cellLayout(across, y, L::ink, true), cells.front());
    return;
  }
  for (std::size_t i = 0; i < std::min(columns.size(), cells.size()); ++i)
    createLabel(world, card, "Cell", cellLayout(columns[i], y, color, bold), cells[i]);
}

// Centred under the rows, left to right in the table's order.
void buildViews(engine::World& world, engine::SceneObject& card, const engine::ServiceTable& table,
                UIServiceBoard& board) {
  // The tabs are centred as a group: three start at -250 and end at 250, two sit at -125 and 125.
  const float first = -L::viewSpacing * static_cast<float>(table.views.size() - 1) / 2;
  for (std::size_t i = 0; i < table.views.size(); ++i) {
    const PanelLayout& tab = i == table.view ? L::shownViewTab : L::viewTab;
    // Views is filled in table order, so a button's index there is its view's index in the table.
    board.Views.push_back(createButton(world, card, "View" + table.views[i],
                                       tab.at(first + L::viewSpacing * static_cast<float>(i), tab.placement.position.y),
                                       table.views[i], L::textSize));
  }
  board.ShowView = table.showView;
}

}  // namespace

UIServiceBoard& buildServiceBoard(engine::World& world, const engine::ServiceTable& table) {
  engine::UiImage& shade = createPanel(world, overlayOf(world), "ServiceBoard", PopUpLayout::shade);
  auto& board = shade.object().addComponent<UIServiceBoard>();
  engine::UiImage& card = createPanel(world, shade.object(), "Card", PopUpLayout::card);
  board.Card = card;
  createLabel(world, card.object(), "Title", L::title, table.title);
  board.Close =
      createButton(world, card.object(), "Close", PopUpLayout::close, "", L::textSize, PopUpLayout::closeIcon);
  // Built before the check for rows, so a view with nothing in it still offers the tabs to the
  // others.
  buildViews(world, card.object(), table, board);

  if (table.rows.empty()) {
    createLabel(world, card.object(), "Empty", L::emptyText, table.emptyText);
    return board;
  }
  const std::vector<ServiceColumnLayout> columns = columnsFor(table);
  buildRow(world, card.object(), columns, table.columns, L::headerY, L::muted, true);
  // Rows past maxRows are not drawn. The tenth sits at 240 - 9 * 76 = -444, just above the view
  // tabs at -505.
  const std::size_t shown = std::min(table.rows.size(), static_cast<std::size_t>(L::maxRows));
  for (std::size_t i = 0; i < shown; ++i) {
    const engine::ServiceTableRow& row = table.rows[i];
    const float y = L::firstRowY - L::rowSpacing * static_cast<float>(i);
    // Under the row's cells: the own row's band, and what a tap on the row hits.
    if (row.own || row.open) {
      // The own row keeps its visible band even when it can also be opened; the unseen band serves
      // the other rows that open.
      engine::UiImage& band =
          createPanel(world, card.object(), row.own ? "Own" : "Row", (row.own ? L::ownBand : L::rowBand).at(0, y));
      // An own row without an action gets a band for show only, which must not take presses.
      band.receivesPointer = static_cast<bool>(row.open);
      if (row.open) band.object().addComponent<UIButton>().SetUpEvent(row.open);
    }
    buildRow(world, card.object(), columns, row.cells, y, L::body, row.own);
  }
  return board;
}

UIServiceNotice& buildServiceNotice(engine::World& world, const std::string& text) {
  engine::UiImage& band = createPanel(world, overlayOf(world), "ServiceNotice", L::noticeBand);
  // The notice lies over the scene, so its band lets presses through.
  band.receivesPointer = false;
  createLabel(world, band.object(), "Text", L::noticeText, text);
  auto& notice = band.object().addComponent<UIServiceNotice>();
  notice.seconds = L::noticeSeconds;
  return notice;
}

}  // namespace game
