// The game's three faces, shipped with the game's content (under "Fonts/")
// so every build draws the same letters: Open Sans and Open Sans Bold for
// text, labels and numbers, Comfortaa Bold for titles and captions, each
// opened once by SDL2_ttf and set to each pixel size as it is drawn. A missing font is
// logged once, and text is then not drawn.
#pragma once

#include <SDL_ttf.h>

#include <array>
#include <filesystem>
#include <string>

#include "engine/TextLabel.h"

namespace sdl {

class FontLibrary {
 public:
  FontLibrary() = default;
  ~FontLibrary();
  FontLibrary(const FontLibrary&) = delete;
  FontLibrary& operator=(const FontLibrary&) = delete;

  // The font at `pixelSize`, or null.
  TTF_Font* font(engine::TextFace face, int pixelSize);

 private:
  struct Face {
    std::string file;  // the font file's bytes, which SDL2_ttf reads as long as the font is open
    TTF_Font* font = nullptr;
    int pixelSize = 0;
  };
  // Opens every face at the first text, from the running game's content.
  void openFaces();
  static void open(const std::filesystem::path& file, Face& face);

  bool opened_ = false;
  bool ttfStarted_ = false;
  std::array<Face, 3> faces_;  // by engine::TextFace
};

}  // namespace sdl
