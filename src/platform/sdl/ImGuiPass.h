// The immediate-mode pass drawn with Dear ImGui through its SDL renderer
// back end: on top of the frame, inside the viewport. The game's own pointer
// drives it (no SDL events), so scripted input clicks and drags it as a
// finger does. ImGui is made on the first control asked for and its frame
// begins only when a window is laid out, so a scene with nothing to show
// costs nothing.
#pragma once

#include <SDL.h>

#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/ImmediateGui.h"
#include "platform/sdl/LetterboxViewport.h"

struct ImFont;
struct ImGuiContext;

namespace engine {
class World;
}

namespace sdl {

class ImGuiPass final : public engine::ImmediateGui {
 public:
  static constexpr float kFontPixels = 48;  // the atlas; text of other sizes is scaled from it

  explicit ImGuiPass(SDL_Renderer* renderer) : renderer_(renderer) {}
  ~ImGuiPass() override;
  ImGuiPass(const ImGuiPass&) = delete;
  ImGuiPass& operator=(const ImGuiPass&) = delete;

  // The world's pass, drawn into `viewport` of the renderer's target.
  void draw(const engine::World& world, const PixelRect& viewport);

  float widestLine(std::string_view text, const engine::TextStyle& style) override;
  float heightAt(std::string_view text, float width, const engine::TextStyle& style) override;
  engine::GuiRect window(int id, engine::GuiRect position, const std::function<void(int id)>& contents) override;
  bool button(engine::GuiRect rect, std::string_view label) override;
  engine::Vec2 beginScrollView(engine::GuiRect view, engine::Vec2 scroll, engine::GuiRect content) override;
  void endScrollView() override;
  void label(engine::GuiRect rect, std::string_view text, const engine::TextStyle& style) override;
  void dragWindow(engine::GuiRect area) override;

 private:
  void ensureContext();
  void loadFont();
  void beginFrame();
  void render();

  SDL_Renderer* renderer_;
  ImGuiContext* context_ = nullptr;
  std::string fontData_;  // the atlas reads from it
  ImFont* font_ = nullptr;
  PixelRect viewport_;
  bool frameBegun_ = false;
  engine::GuiRect window_;                              // the window being laid out
  std::optional<unsigned> dragged_;                     // the window being dragged
  std::unordered_map<unsigned, engine::Vec2> scrolls_;  // each scroll view's last answer
};

}  // namespace sdl
