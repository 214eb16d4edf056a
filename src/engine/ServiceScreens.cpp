/*
 * Writes service tables and notices to the log as plain lines: the title, the views with the
 * chosen one in brackets, then the rows, own rows starred.
 */
#include "engine/ServiceScreens.h"

#include "engine/Log.h"

namespace engine {

void LoggedServiceScreens::showTable(const ServiceTable& table) {
  // Without rows, emptyText follows the title on the same line.
  Log::write(table.title + (table.rows.empty() ? ": " + table.emptyText : ":"));
  if (!table.views.empty()) {
    std::string line = "  ";
    for (std::size_t i = 0; i < table.views.size(); ++i)
      line += (i == table.view ? "[" + table.views[i] + "]" : table.views[i]) + "  ";
    Log::write(line);
  }
  for (const ServiceTableRow& row : table.rows) {
    std::string line = row.own ? "* " : "  ";
    for (const std::string& cell : row.cells) line += cell + "  ";
    Log::write(line);
  }
}

void LoggedServiceScreens::showNotice(const std::string& text) { Log::write(text); }

}  // namespace engine
