// The game's typeface: DejaVu Sans from the Debian font package, found
// through fontconfig (not copied in), opened once per weight by SDL2_ttf
// and set to each pixel size as it is drawn. A missing font is logged once,
// and text is then not drawn.
#pragma once

#include <SDL_ttf.h>

#include <array>
#include <optional>
#include <string>

namespace sdl {

class FontLibrary {
 public:
  FontLibrary() = default;
  ~FontLibrary();
  FontLibrary(const FontLibrary&) = delete;
  FontLibrary& operator=(const FontLibrary&) = delete;

  // The font at `pixelSize`, or null.
  TTF_Font* font(bool bold, int pixelSize);

  // The file fontconfig picks for a pattern such as "DejaVu Sans:bold".
  static std::optional<std::string> locate(const std::string& pattern);

 private:
  struct Face {
    TTF_Font* font = nullptr;
    int pixelSize = 0;
  };
  // Opens both weights at the first text: fontconfig's set-up is paid once.
  void openFaces();
  TTF_Font* open(const std::optional<std::string>& file, const char* pattern) const;

  bool opened_ = false;
  bool ttfStarted_ = false;
  std::array<Face, 2> faces_;  // regular, bold
};

}  // namespace sdl
