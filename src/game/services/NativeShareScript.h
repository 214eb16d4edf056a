// Screenshot sharing. The desktop share sheet is not built yet, so a share
// waits for the drawn frame, then is recorded and logged.
#pragma once

#include "engine/Singleton.h"

namespace game {

class NativeShareScript : public engine::Singleton<NativeShareScript> {
 public:
  void ShareBtnPress() { startSequence(TakeSSAndShare()); }
  // Waits for the end of the frame, so that the frame has been drawn.
  engine::Sequence TakeSSAndShare();
};

}  // namespace game
