// The cost of drawing one frame through the software renderer: 300 sprites
// (300 different SVG pictures) and 20 text labels of a real scene through
// the FrameDrawer, side by side with a minimal SDL2 loop that copies the
// same 300 textures and 20 pre-rendered texts to the same places with plain
// SDL_RenderCopy. The goal: our frame costs at most 1.3 times the minimal
// loop's.
#include <benchmark/benchmark.h>

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "engine/Camera.h"
#include "engine/Runtime.h"
#include "engine/SceneObject.h"
#include "engine/SpriteRenderer.h"
#include "engine/TextLabel.h"
#include "platform/sdl/FontLibrary.h"
#include "platform/sdl/FrameDrawer.h"

namespace {

constexpr engine::Size kViewport{1080, 1920};
constexpr int kSprites = 300;
// 300 sprites in 15 columns make 20 rows. The steps in spriteCentre assume this grid, so a change
// to either count has to be checked against the viewport.
constexpr int kColumns = 15;
constexpr int kLabels = 20;
constexpr int kPicture = 64;       // pixels of each SVG
constexpr float kDepth = 10;       // sprites stand 10 units before the camera
// Used for both the engine's labels and the pre-rendered texts, so the two loops draw glyphs of
// one size.
constexpr int kFontPixels = 48;
// 100 viewport pixels a world unit at kDepth: each picture draws at its own size.
const float kFieldOfView = 2 * std::atan(kViewport.height / 200.0f / kDepth) * 180 / 3.14159265f;

std::filesystem::path benchFolder() { return std::filesystem::temp_directory_path() / "cuptoss-sdl-bench"; }

std::filesystem::path pictureFile(int index) { return benchFolder() / ("picture" + std::to_string(index) + ".svg"); }

// Both benchmarks call this before their timed loops, so either can run alone. Existing files are
// overwritten with the same content.
void writePictures() {
  std::filesystem::create_directories(benchFolder());
  for (int i = 0; i < kSprites; ++i) {
    // The temporary stream closes at the end of the statement, so each file is complete before
    // anything reads it.
    std::ofstream(pictureFile(i)) << "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" << kPicture << "\" height=\""
                                  << kPicture << "\"><rect x=\"4\" y=\"4\" width=\"56\" height=\"56\" rx=\"12\" fill=\"rgb("
                                  << (i * 37) % 256 << "," << (i * 91) % 256 << "," << (i * 53) % 256
                                  << ")\"/><circle cx=\"32\" cy=\"32\" r=\"14\" fill=\"#ffffff\" opacity=\"0.6\"/></svg>";
  }
}

// Where sprite `index` stands: a grid over the viewport, in viewport pixels.
engine::Vec2 spriteCentre(int index) {
  // Index 0 lands at (60, 120) and index 299, column 14 of row 19, at (1012, 1716). Steps of 68
  // and 84 exceed the 64-pixel picture, so neighbours never overlap and all stay inside 1080 by
  // 1920. Y counts upwards from the bottom edge.
  const int column = index % kColumns;
  const int row = index / kColumns;
  return {60.0f + static_cast<float>(column) * 68, 120.0f + static_cast<float>(row) * 84};
}

// Heights run from 100 for the first label to 1810 for the last, again counted from the bottom.
engine::Vec2 labelCentre(int index) { return {540, 100.0f + static_cast<float>(index) * 90}; }

// Every label gets its own text, from "Score 1000 points" to "Score 3603 points".
std::string labelText(int index) { return "Score " + std::to_string(1000 + index * 137) + " points"; }

struct SoftwareTarget {
  SoftwareTarget() {
    surface = SDL_CreateRGBSurfaceWithFormat(0, kViewport.width, kViewport.height, 32, SDL_PIXELFORMAT_XRGB8888);
    renderer = SDL_CreateSoftwareRenderer(surface);
  }
  ~SoftwareTarget() {
    // The renderer draws into the surface without owning it, so it has to go first.
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(surface);
  }
  SDL_Surface* surface;
  SDL_Renderer* renderer;
};

void buildScene(engine::World& world) {
  engine::SceneObject& eye = world.createObject("Main Camera");
  eye.setTag("MainCamera");
  eye.setLocalPosition({0, 0, -kDepth});
  eye.addComponent<engine::Camera>().fieldOfView = kFieldOfView;
  for (int i = 0; i < kSprites; ++i) {
    const engine::Vec2 at = spriteCentre(i);
    engine::SceneObject& object = world.createObject("sprite");
    // Turns viewport pixels into world units around the camera's axis, at 100 pixels a unit.
    // Sprite 0 at (60, 120) becomes (-4.8, -8.4).
    object.setLocalPosition({(at.x - kViewport.width / 2.0f) / 100, (at.y - kViewport.height / 2.0f) / 100, 0});
    object.addComponent<engine::SpriteRenderer>().sprite = engine::Sprite::fromFile(pictureFile(i));
  }
  engine::SceneObject& canvas = world.createObject("Canvas");
  canvas.addComponent<engine::UiCanvas>();
  for (int i = 0; i < kLabels; ++i) {
    auto& label = world.createObject("label", &canvas).addComponent<engine::TextLabel>();
    label.anchor = {0, 0};
    label.size = {1000, 80};
    // Labels take their centre in viewport pixels unchanged, unlike the sprites above.
    label.object().setLocalPosition({labelCentre(i).x, labelCentre(i).y, 0});
    label.fontSize = kFontPixels;
    // The same colour as the 255, 230, 153 of the minimal loop's texts.
    label.color = {1, 0.9f, 0.6f, 1};
    label.setText(labelText(i));
  }
}

void BM_CuptossFrame(benchmark::State& state) {
  writePictures();
  engine::RuntimeConfig config;
  config.folders = {benchFolder() / "data", benchFolder() / "cache"};
  config.resourceRoot = std::filesystem::path(CUPTOSS_SOURCE_ASSETS) / "Resources";
  config.screenSize = kViewport;
  engine::Runtime runtime(config);
  runtime.scenes().add("Bench", buildScene);
  runtime.start();
  runtime.step(1.0f / 60);
  // Declared before the drawer, so the renderer outlives it on the way out.
  SoftwareTarget target;
  sdl::FrameDrawer drawer(target.renderer);
  const sdl::LetterboxViewport viewport(kViewport);
  drawer.draw(runtime.world(), viewport);  // rasterises and renders once
  // The world isn't stepped between draws, so each iteration repeats one unchanged frame and only
  // drawing is timed.
  for (auto _ : state) drawer.draw(runtime.world(), viewport);
  state.counters["textures"] = static_cast<double>(drawer.sprites().size());
}
BENCHMARK(BM_CuptossFrame)->Unit(benchmark::kMicrosecond);

void BM_MinimalSdlLoop(benchmark::State& state) {
  writePictures();
  SoftwareTarget target;
  std::vector<SDL_Texture*> pictures;
  for (int i = 0; i < kSprites; ++i) {
    SDL_RWops* stream = SDL_RWFromFile(pictureFile(i).c_str(), "rb");
    SDL_Surface* surface = IMG_LoadSizedSVG_RW(stream, kPicture, kPicture);
    // IMG_LoadSizedSVG_RW leaves the stream open, so it is closed here.
    SDL_RWclose(stream);
    pictures.push_back(SDL_CreateTextureFromSurface(target.renderer, surface));
    // The texture holds its own copy of the pixels.
    SDL_FreeSurface(surface);
  }
  TTF_Init();
  TTF_Font* font = TTF_OpenFont(sdl::FontLibrary::locate("DejaVu Sans:style=Book").value_or("").c_str(), kFontPixels);
  std::vector<std::pair<SDL_Texture*, SDL_FRect>> texts;
  for (int i = 0; i < kLabels; ++i) {
    // A wrap width of 0 breaks lines only at newlines, so each label stays on one line.
    SDL_Surface* surface = TTF_RenderUTF8_Blended_Wrapped(font, labelText(i).c_str(), SDL_Color{255, 230, 153, 255}, 0);
    const engine::Vec2 at = labelCentre(i);
    // SDL wants the top left corner with y pointing down, so the height is flipped and half the
    // text's size taken off. Label 0, at height 100, is centred 1820 pixels below the top.
    texts.push_back({SDL_CreateTextureFromSurface(target.renderer, surface),
                     {at.x - static_cast<float>(surface->w) / 2, static_cast<float>(kViewport.height) - at.y -
                      static_cast<float>(surface->h) / 2, static_cast<float>(surface->w), static_cast<float>(surface->h)}});
    SDL_FreeSurface(surface);
  }
  for (auto _ : state) {
    SDL_SetRenderDrawColor(target.renderer, 0, 0, 0, 255);
    SDL_RenderClear(target.renderer);
    for (int i = 0; i < kSprites; ++i) {
      const engine::Vec2 at = spriteCentre(i);
      // The same flip for the pictures: sprite 0 gets its corner at (28, 1768).
      const SDL_FRect rect{at.x - kPicture / 2.0f, kViewport.height - at.y - kPicture / 2.0f, kPicture, kPicture};
      SDL_RenderCopyF(target.renderer, pictures[static_cast<std::size_t>(i)], nullptr, &rect);
    }
    // Drawn after the pictures, so the texts lie on top.
    for (const auto& [texture, rect] : texts) SDL_RenderCopyF(target.renderer, texture, nullptr, &rect);
  }
  // Textures belong to the renderer, so they are freed before target's destructor destroys it.
  for (SDL_Texture* texture : pictures) SDL_DestroyTexture(texture);
  for (const auto& text : texts) SDL_DestroyTexture(text.first);
  // The font must be closed while SDL_ttf is still initialised.
  TTF_CloseFont(font);
  TTF_Quit();
}
BENCHMARK(BM_MinimalSdlLoop)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
