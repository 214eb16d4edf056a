// ALSA writes its own lines to standard error when it finds no sound card,
// eight of them before the game's one clear "no audio device" line, which
// already names the reason SDL got. This keeps them out.
#pragma once

namespace sdl {

// Before SDL opens audio; does nothing where ALSA is not installed.
void silenceAlsaErrors();

}  // namespace sdl
