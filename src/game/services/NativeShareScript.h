// Screenshot sharing: once the frame is drawn, the whole screen as a PNG in
// the cache folder, handed to the platform's share sheet.
#pragma once

#include "engine/Singleton.h"

namespace game {

class NativeShareScript : public engine::Singleton<NativeShareScript> {
 public:
  void ShareBtnPress() { startSequence(TakeSSAndShare()); }
  // Waits for the end of the frame, so that the frame has been drawn; a
  // screenshot that cannot be written is not shared.
  engine::Sequence TakeSSAndShare();
};

}  // namespace game
