// In the browser the data folder lives in memory and reaches the page's
// storage only when handed over; on the desktop a written file is on disk
// already and this does nothing.
#pragma once

namespace engine {

void syncDataFolder();

}  // namespace engine
