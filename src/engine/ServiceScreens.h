// Screens the desktop's stand-ins for the phone's services show inside the
// game: a table (a leaderboard, the achievements) and a short notice. The
// game draws them; until it does, they go to the log.
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

namespace engine {

struct ServiceTableRow {
  std::vector<std::string> cells;
  bool own = false;            // the local player's row, marked
  std::function<void()> open;  // what a tap on the row does; none for a row that does nothing
};

struct ServiceTable {
  std::string title;
  std::vector<std::string> columns;
  std::vector<ServiceTableRow> rows;
  std::string emptyText;  // shown when there are no rows
  // The columns' widths, in reference units, left to right across the
  // card's middle: for cells longer than the screen's own columns fit.
  std::vector<float> columnWidths;
  // Other views of the same table (a board's time windows), to switch
  // between: their captions, the one shown, and what shows another.
  // None for a table of one view.
  std::vector<std::string> views;
  std::size_t view = 0;
  std::function<void(std::size_t)> showView;
};

class ServiceScreens {
 public:
  virtual ~ServiceScreens() = default;
  virtual void showTable(const ServiceTable& table) = 0;
  virtual void showNotice(const std::string& text) = 0;
};

class LoggedServiceScreens : public ServiceScreens {
 public:
  void showTable(const ServiceTable& table) override;
  void showNotice(const std::string& text) override;
};

}  // namespace engine
