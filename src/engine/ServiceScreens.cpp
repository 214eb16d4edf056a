#include "engine/ServiceScreens.h"

#include "engine/Log.h"

namespace engine {

void LoggedServiceScreens::showTable(const ServiceTable& table) {
  Log::write(table.title + (table.rows.empty() ? ": " + table.emptyText : ":"));
  for (const ServiceTableRow& row : table.rows) {
    std::string line = row.own ? "* " : "  ";
    for (const std::string& cell : row.cells) line += cell + "  ";
    Log::write(line);
  }
}

void LoggedServiceScreens::showNotice(const std::string& text) { Log::write(text); }

}  // namespace engine
