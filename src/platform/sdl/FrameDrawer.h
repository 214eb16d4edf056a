// Draws one frame of the loaded scenes into a renderer: the margins around
// the 9:16 viewport in a dark neutral, the camera's background, the world
// under the main camera, the screen overlay on top, then the immediate-mode
// pass (in a build with the console). The window and the offscreen
// snapshots draw through this same code.
//
// Entering a scene (or a new viewport size) makes the textures of every
// picture the scene holds before its first frame is drawn. Offscreen the
// draw waits for them; a window paced on time instead presents its last
// frame again, call for call, while workers rasterise, and draws the new
// scene once every picture of it is there. In frames that are not drawn,
// the texts of labels not shown yet are made ahead, and every text of the
// scene is kept while the scene lives, so a screen that appears (the win
// screen) renders only the texts that are new.
#pragma once

#include <SDL.h>

#include <chrono>
#include <cstdint>
#include <optional>
#include <vector>

#include "platform/sdl/DrawCall.h"
#ifdef CUPTOSS_CONSOLE
#include "platform/sdl/ImGuiPass.h"
#endif
#include "platform/sdl/LetterboxViewport.h"
#include "platform/sdl/OverlayPass.h"
#include "platform/sdl/SpriteTextures.h"
#include "platform/sdl/TextTextures.h"
#include "platform/sdl/WorldPass.h"

namespace engine {
class World;
}

namespace sdl {

class FrameDrawer {
 public:
  static constexpr SDL_Color kMargin{24, 24, 26, 255};
  static constexpr std::uint64_t kTextLifetime = 120;  // draws a text's texture may go unused

  static constexpr std::chrono::milliseconds kTexturesTime{6};  // of a held frame, for making textures
  static constexpr std::chrono::milliseconds kAheadTime{4};     // of a frame not drawn, for texts not shown yet
  // Every frame whole, or every frame in its time.
  enum class Pace { Complete, OnTime };

  explicit FrameDrawer(SDL_Renderer* renderer, Pace pace = Pace::Complete)
      : renderer_(renderer), pace_(pace), sprites_(renderer), texts_(renderer) {}

  void draw(const engine::World& world, const LetterboxViewport& viewport);
  // In a frame that is not drawn, after one of the same scene and size was.
  void makeTextsAhead(const engine::World& world, engine::Size viewport);

  const SpriteTextures& sprites() const { return sprites_; }
  const TextTextures& texts() const { return texts_; }
  // Every later draw appends its calls to `log`; null stops it.
  void setDrawLog(std::vector<DrawCall>* log) { log_ = log; }
  // Draws that presented the frame before again.
  std::uint64_t heldDraws() const { return heldDraws_; }

 private:
  struct Prepared {
    std::uint64_t scene;
    engine::Size viewport;
    friend bool operator==(const Prepared&, const Prepared&) = default;
  };
  // The last frame drawn, as its calls.
  struct Frame {
    PixelRect viewport{};
    engine::Size target{0, 0};
    SDL_Color clear{};
    std::vector<DrawCall> calls;
    bool drawn = false;
  };
  static Prepared preparedFor(const engine::World& world, engine::Size viewport);
  void prepare(const engine::World& world, engine::Size viewport);
  void drawScene(const engine::World& world, const LetterboxViewport& viewport);
  void drawHeld();

  SDL_Renderer* renderer_;
  Pace pace_;
  SpriteTextures sprites_;
  TextTextures texts_;
  WorldPass world_;
  OverlayPass overlay_;
  std::uint64_t draws_ = 0;
  std::optional<Prepared> prepared_;
  Frame last_;
  std::uint64_t heldDraws_ = 0;
  bool textsMade_ = false;  // every text of the scene has its texture, since the last draw
  std::vector<DrawCall>* log_ = nullptr;
#ifdef CUPTOSS_CONSOLE
  ImGuiPass gui_{renderer_};
#endif
};

}  // namespace sdl
