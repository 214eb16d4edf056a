// Which objects a pass walks: those shown this frame, or every one the
// scene holds, hidden or not, to find the pictures it can ever show.
#pragma once

namespace sdl {

enum class DrawReach { Shown, Every };

}  // namespace sdl
