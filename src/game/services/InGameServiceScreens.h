// The services' screens drawn inside the game, over the loaded scene: a
// board replaces one that is open, and so does a notice.
#pragma once

#include "engine/ServiceScreens.h"

namespace game {

class InGameServiceScreens : public engine::ServiceScreens {
 public:
  void showTable(const engine::ServiceTable& table) override;
  void showNotice(const std::string& text) override;
};

}  // namespace game
