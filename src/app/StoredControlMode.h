// Stores a control mode chosen on the command line. It is built in the
// first scene after the scene's first-run set-up, so its first activation
// follows the set-up's (which writes mode 1 on a fresh data folder) and the
// choice holds from the first throw set-up. It then removes itself.
#pragma once

#include "engine/Component.h"

namespace app {

class StoredControlMode : public engine::ComponentOf<StoredControlMode> {
 public:
  explicit StoredControlMode(int controlMode) : controlMode_(controlMode) {}

 protected:
  void onStart() override;

 private:
  int controlMode_;
};

}  // namespace app
