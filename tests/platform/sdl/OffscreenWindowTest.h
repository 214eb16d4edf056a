// A fixture for the window path on SDL's offscreen video driver, which needs
// no display, with no audio device.
#pragma once

#include "platform/sdl/ScopedEnvironment.h"
#include "support/RuntimeTest.h"

namespace testing_support {

class OffscreenWindowTest : public RuntimeTest {
 protected:
  ScopedEnvironment video{"SDL_VIDEODRIVER", "offscreen"};
  ScopedEnvironment audio{"SDL_AUDIODRIVER", "no-such-driver"};
  // Mesa's GL drivers keep a little memory past their unloading, which the
  // leak checker counts; the software renderer on a plain framebuffer draws
  // the same without them.
  ScopedEnvironment renderer{"SDL_RENDER_DRIVER", "software"};
  ScopedEnvironment framebuffer{"SDL_FRAMEBUFFER_ACCELERATION", "0"};
};

}  // namespace testing_support
