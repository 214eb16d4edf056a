/*
 * Hands out fonts by face and pixel size, opening the faces on the first request. Each face keeps
 * its file's bytes and a single font, which is resized in place when another size is asked for. A
 * face that failed to open stays null and yields null from then on.
 */
#include "platform/sdl/FontLibrary.h"

#include <string>
#include <string_view>

#include "engine/Log.h"
#include "engine/Resources.h"
#include "engine/Runtime.h"

namespace sdl {
namespace {

// In the order of engine::TextFace.
constexpr std::string_view kFaces[] = {"Fonts/OpenSans-Regular", "Fonts/OpenSans-Bold", "Fonts/Comfortaa-Bold"};
constexpr std::string_view kFontExtensions[] = {".ttf"};
constexpr int kOpeningSize = 32;

}  // namespace

// Fonts are closed before TTF_Quit, as they need the library still running, and before the members
// holding their bytes go.
FontLibrary::~FontLibrary() {
  for (Face& face : faces_)
    if (face.font != nullptr) TTF_CloseFont(face.font);
  if (ttfStarted_) TTF_Quit();
}

void FontLibrary::openFaces() {
  // Set before anything can fail, so a failed start is neither tried nor logged again at each
  // text.
  opened_ = true;
  ttfStarted_ = TTF_Init() == 0;
  if (!ttfStarted_) {
    engine::Log::write(std::string("text cannot be drawn: ") + TTF_GetError());
    return;
  }
  const engine::Resources& resources = engine::Runtime::current().resources();
  for (std::size_t face = 0; face < faces_.size(); ++face)
    open(resources.locate(kFaces[face], kFontExtensions), faces_[face]);
}

void FontLibrary::open(const std::filesystem::path& file, Face& face) {
  if (file.empty()) return;  // the content lookup has logged it
  try {
    face.file = engine::readWholeFile(file);
  } catch (const engine::ResourceError& error) {
    engine::Log::write("text cannot be drawn: " + file.string() + ": " + error.what());
    return;
  }
  // The stream reads the bytes in place, so they must stay unchanged while the font is open; the 1
  // below lets SDL2_ttf close the stream itself.
  SDL_RWops* stream = SDL_RWFromConstMem(face.file.data(), static_cast<int>(face.file.size()));
  face.font = stream != nullptr ? TTF_OpenFontRW(stream, 1, kOpeningSize) : nullptr;
  face.pixelSize = kOpeningSize;
  if (face.font == nullptr) engine::Log::write("text cannot be drawn: " + file.string() + ": " + TTF_GetError());
}

TTF_Font* FontLibrary::font(engine::TextFace face, int pixelSize) {
  if (!opened_) openFaces();
  Face& opened = faces_[static_cast<std::size_t>(face)];
  if (opened.font == nullptr || pixelSize <= 0) return nullptr;
  // The size is recorded only when the change succeeds. A font handed out earlier for this face
  // changes size too, so use it before asking for another.
  if (opened.pixelSize != pixelSize && TTF_SetFontSize(opened.font, pixelSize) == 0) opened.pixelSize = pixelSize;
  return opened.pixelSize == pixelSize ? opened.font : nullptr;
}

}  // namespace sdl
