#include "platform/sdl/FontLibrary.h"

#include <fontconfig/fontconfig.h>

#include "engine/Log.h"

namespace sdl {
namespace {

constexpr const char* kPatterns[] = {"DejaVu Sans:style=Book", "DejaVu Sans:style=Bold"};
constexpr int kOpeningSize = 32;

std::optional<std::string> locateIn(FcConfig* config, const char* pattern) {
  std::optional<std::string> file;
  FcPattern* wanted = FcNameParse(reinterpret_cast<const FcChar8*>(pattern));
  if (wanted == nullptr) return file;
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
  return file;
}

}  // namespace

FontLibrary::~FontLibrary() {
  for (Face& face : faces_)
    if (face.font != nullptr) TTF_CloseFont(face.font);
  if (ttfStarted_) TTF_Quit();
}

std::optional<std::string> FontLibrary::locate(const std::string& pattern) {
  FcConfig* config = FcInitLoadConfigAndFonts();
  if (config == nullptr) return std::nullopt;
  auto file = locateIn(config, pattern.c_str());
  FcConfigDestroy(config);
  return file;
}

void FontLibrary::openFaces() {
  opened_ = true;
  ttfStarted_ = TTF_Init() == 0;
  if (!ttfStarted_) {
    engine::Log::write(std::string("text cannot be drawn: ") + TTF_GetError());
    return;
  }
  FcConfig* config = FcInitLoadConfigAndFonts();
  for (std::size_t weight = 0; weight < faces_.size(); ++weight) {
    const char* pattern = kPatterns[weight];
    faces_[weight] = {open(config != nullptr ? locateIn(config, pattern) : std::nullopt, pattern), kOpeningSize};
  }
  if (config != nullptr) FcConfigDestroy(config);
}

TTF_Font* FontLibrary::open(const std::optional<std::string>& file, const char* pattern) const {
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
  if (!opened_) openFaces();
  Face& face = faces_[bold ? 1 : 0];
  if (face.font == nullptr || pixelSize <= 0) return nullptr;
  if (face.pixelSize != pixelSize && TTF_SetFontSize(face.font, pixelSize) == 0) face.pixelSize = pixelSize;
  return face.pixelSize == pixelSize ? face.font : nullptr;
}

}  // namespace sdl
