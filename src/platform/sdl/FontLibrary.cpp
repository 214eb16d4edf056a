#include "platform/sdl/FontLibrary.h"

#include <fontconfig/fontconfig.h>

#include "engine/Log.h"

namespace sdl {
namespace {

constexpr const char* kPatterns[] = {"DejaVu Sans:style=Book", "DejaVu Sans:style=Bold"};
constexpr int kOpeningSize = 32;

}  // namespace

FontLibrary::~FontLibrary() {
  for (Face& face : faces_)
    if (face.font != nullptr) TTF_CloseFont(face.font);
  if (ttf_ == Ttf::Started) TTF_Quit();
}

std::optional<std::string> FontLibrary::locate(const std::string& pattern) {
  FcConfig* config = FcInitLoadConfigAndFonts();
  if (config == nullptr) return std::nullopt;
  std::optional<std::string> file;
  FcPattern* wanted = FcNameParse(reinterpret_cast<const FcChar8*>(pattern.c_str()));
  if (wanted != nullptr) {
    FcConfigSubstitute(config, wanted, FcMatchPattern);
    FcDefaultSubstitute(wanted);
    FcResult result = FcResultNoMatch;
    if (FcPattern* match = FcFontMatch(config, wanted, &result)) {
      FcChar8* path = nullptr;
      if (FcPatternGetString(match, FC_FILE, 0, &path) == FcResultMatch && path != nullptr)
        file = reinterpret_cast<const char*>(path);
      FcPatternDestroy(match);
    }
    FcPatternDestroy(wanted);
  }
  FcConfigDestroy(config);
  return file;
}

TTF_Font* FontLibrary::open(bool bold) {
  if (ttf_ == Ttf::NotYet) {
    ttf_ = TTF_Init() == 0 ? Ttf::Started : Ttf::Failed;
    if (ttf_ == Ttf::Failed) engine::Log::write(std::string("text cannot be drawn: ") + TTF_GetError());
  }
  if (ttf_ == Ttf::Failed) return nullptr;
  const char* pattern = kPatterns[bold ? 1 : 0];
  const auto file = locate(pattern);
  if (!file) {
    engine::Log::write(std::string("text cannot be drawn: fontconfig finds no font for \"") + pattern +
                       "\" (install fonts-dejavu-core)");
    return nullptr;
  }
  TTF_Font* font = TTF_OpenFont(file->c_str(), kOpeningSize);
  if (font == nullptr) engine::Log::write("text cannot be drawn: " + *file + ": " + TTF_GetError());
  return font;
}

TTF_Font* FontLibrary::font(bool bold, int pixelSize) {
  Face& face = faces_[bold ? 1 : 0];
  if (!face.tried) {
    face.tried = true;
    face.font = open(bold);
    face.pixelSize = kOpeningSize;
  }
  if (face.font == nullptr || pixelSize <= 0) return nullptr;
  if (face.pixelSize != pixelSize && TTF_SetFontSize(face.font, pixelSize) == 0) face.pixelSize = pixelSize;
  return face.pixelSize == pixelSize ? face.font : nullptr;
}

}  // namespace sdl
