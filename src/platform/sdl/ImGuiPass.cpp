#include "platform/sdl/ImGuiPass.h"

#include <imgui.h>
#include <imgui_impl_sdlrenderer.h>
#include <imgui_internal.h>

#include <cfloat>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Log.h"
#include "engine/Resources.h"
#include "engine/Runtime.h"
#include "engine/World.h"

namespace sdl {
namespace {

constexpr std::string_view kFontFace = "Fonts/OpenSans-Regular";
constexpr std::string_view kFontExtensions[] = {".ttf"};
constexpr float kReferenceHeight = 1920;
constexpr float kScrollbarSize = 24;       // reference units
constexpr float kButtonLabelShare = 0.6f;  // of the button's height
constexpr float kButtonRounding = 24;      // reference units, as the round buttons
constexpr float kButtonOutline = 4;

ImVec4 rgba(unsigned hex, float alpha = 1) {
  return {static_cast<float>((hex >> 16) & 0xff) / 255.0f, static_cast<float>((hex >> 8) & 0xff) / 255.0f,
          static_cast<float>(hex & 0xff) / 255.0f, alpha};
}

// The console in the game's colours: a dark ink panel and rounded, outlined
// red buttons, as the game's own close buttons are.
void applyStyle(ImGuiStyle& style, float scale) {
  style.WindowPadding = {0, 0};
  style.WindowRounding = 0;
  style.WindowBorderSize = 0;
  style.ChildBorderSize = 0;
  style.FrameRounding = kButtonRounding * scale;
  style.FrameBorderSize = kButtonOutline * scale;
  style.ScrollbarSize = kScrollbarSize * scale;
  style.ScrollbarRounding = 0;
  ImVec4* colors = style.Colors;
  colors[ImGuiCol_WindowBg] = rgba(0x1a2130, 0.88f);
  colors[ImGuiCol_ChildBg] = rgba(0x1a2130, 0);
  colors[ImGuiCol_Text] = rgba(0xdde5ef);
  colors[ImGuiCol_Button] = rgba(0xd9342e);
  colors[ImGuiCol_ButtonHovered] = rgba(0xe0473f);
  colors[ImGuiCol_ButtonActive] = rgba(0xb72222);
  colors[ImGuiCol_Border] = rgba(0xfbf6ea);
  colors[ImGuiCol_BorderShadow] = rgba(0, 0);
  colors[ImGuiCol_ScrollbarBg] = rgba(0x1a2130, 0.5f);
  colors[ImGuiCol_ScrollbarGrab] = rgba(0x667183);
  colors[ImGuiCol_ScrollbarGrabHovered] = rgba(0x7a8597);
  colors[ImGuiCol_ScrollbarGrabActive] = rgba(0x555f70);
}

// TrueType and OpenType files open with one of these tags.
bool looksLikeFont(const std::string& data) {
  if (data.size() < 12) return false;
  const std::string_view tag(data.data(), 4);
  return tag == std::string_view("\0\1\0\0", 4) || tag == "true" || tag == "OTTO";
}

ImVec2 sizeOf(const ImFont& font, float pixels, std::string_view text, float wrapWidth) {
  return const_cast<ImFont&>(font).CalcTextSizeA(pixels, FLT_MAX, wrapWidth, text.data(), text.data() + text.size());
}

}  // namespace

ImGuiPass::~ImGuiPass() {
  if (context_ == nullptr) return;
  ImGui::SetCurrentContext(context_);
  ImGui_ImplSDLRenderer_Shutdown();
  ImGui::DestroyContext(context_);
}

void ImGuiPass::ensureContext() {
  if (context_ != nullptr) return;
  context_ = ImGui::CreateContext();
  ImGui::SetCurrentContext(context_);
  ImGuiIO& io = ImGui::GetIO();
  io.IniFilename = nullptr;  // the console's place is the game's, never a file's
  io.LogFilename = nullptr;
  ImGui_ImplSDLRenderer_Init(renderer_);
  loadFont();
}

// The game's own text face; ImGui's built-in one when it is missing or is
// no font (ImGui stops the program on a file it cannot read as one).
void ImGuiPass::loadFont() {
  ImFontAtlas& atlas = *ImGui::GetIO().Fonts;
  const std::filesystem::path file = engine::Runtime::current().resources().locate(kFontFace, kFontExtensions);
  if (!file.empty()) {
    try {
      fontData_ = engine::readWholeFile(file);
      if (looksLikeFont(fontData_)) {
        ImFontConfig config;
        config.FontDataOwnedByAtlas = false;
        font_ = atlas.AddFontFromMemoryTTF(fontData_.data(), static_cast<int>(fontData_.size()), kFontPixels, &config);
      } else {
        engine::Log::write("the console uses its built-in face: " + file.string() + " is not a font");
      }
    } catch (const engine::ResourceError& error) {
      engine::Log::write(std::string("the console uses its built-in face: ") + error.what());
    }
  }
  if (font_ == nullptr) {
    ImFontConfig config;
    config.SizePixels = kFontPixels;
    font_ = atlas.AddFontDefault(&config);
  }
  atlas.Build();
}

float ImGuiPass::widestLine(std::string_view text, const engine::TextStyle& style) {
  ensureContext();
  return sizeOf(*font_, style.size, text, 0).x;
}

float ImGuiPass::heightAt(std::string_view text, float width, const engine::TextStyle& style) {
  ensureContext();
  return sizeOf(*font_, style.size, text, width).y;
}

void ImGuiPass::beginFrame() {
  ensureContext();
  if (frameBegun_) return;
  frameBegun_ = true;
  engine::Runtime& runtime = engine::Runtime::current();
  const engine::Input& input = runtime.input();
  const auto height = static_cast<float>(viewport_.height);
  ImGuiIO& io = ImGui::GetIO();
  io.DisplaySize = {static_cast<float>(viewport_.width), height};
  const float step = runtime.time().unscaledDeltaTime;
  io.DeltaTime = step > 0 ? step : 1.0f / 60.0f;
  // A press and a release within one frame still reach ImGui as a click.
  io.MousePos = {input.pointerPosition().x, height - input.pointerPosition().y};
  io.MouseDown[0] = input.pointerHeld() || input.pointerPressed();
  applyStyle(ImGui::GetStyle(), height / kReferenceHeight);
  ImGui_ImplSDLRenderer_NewFrame();
  ImGui::NewFrame();
}

void ImGuiPass::draw(const engine::World& world, const PixelRect& viewport) {
  if (context_ != nullptr) ImGui::SetCurrentContext(context_);
  viewport_ = viewport;
  world.drawGui(*this);
  if (!frameBegun_) return;
  // A shown window answers the pointer and scrolls from frame to frame.
  engine::Runtime::current().redrawNextFrame();
  // A component that threw inside its window (the world reports it) left
  // the window open, and ImGui would stop the program at the frame's end.
  ImGui::ErrorCheckEndFrameRecover(nullptr);
  render();
}

// ImGui lays out from the viewport's corner; the viewport may sit inside
// margins, so its drawing is moved there.
void ImGuiPass::render() {
  frameBegun_ = false;
  ImGui::Render();
  ImDrawData& data = *ImGui::GetDrawData();
  const ImVec2 offset{static_cast<float>(viewport_.x), static_cast<float>(viewport_.y)};
  for (int list = 0; list < data.CmdListsCount; ++list)
    for (ImDrawVert& vertex : data.CmdLists[list]->VtxBuffer) {
      vertex.pos.x += offset.x;
      vertex.pos.y += offset.y;
    }
  data.DisplayPos = {-offset.x, -offset.y};
  data.DisplaySize = {data.DisplaySize.x + offset.x, data.DisplaySize.y + offset.y};
  ImGui_ImplSDLRenderer_RenderDrawData(&data);
}

engine::GuiRect ImGuiPass::window(int id, engine::GuiRect position, const std::function<void(int id)>& contents) {
  beginFrame();
  constexpr ImGuiWindowFlags kFlags = ImGuiWindowFlags_NoTitleBar | ImGuiWindowFlags_NoResize |
                                      ImGuiWindowFlags_NoMove | ImGuiWindowFlags_NoScrollbar |
                                      ImGuiWindowFlags_NoCollapse | ImGuiWindowFlags_NoSavedSettings;
  ImGui::SetNextWindowPos({position.x, position.y}, ImGuiCond_Always);
  ImGui::SetNextWindowSize({position.width, position.height}, ImGuiCond_Always);
  window_ = position;
  const std::string name = "##window" + std::to_string(id);
  if (ImGui::Begin(name.c_str(), nullptr, kFlags)) contents(id);
  ImGui::End();
  return window_;
}

bool ImGuiPass::button(engine::GuiRect rect, std::string_view label) {
  ImGui::SetCursorPos({rect.x, rect.y});
  ImGui::SetWindowFontScale(rect.height * kButtonLabelShare / kFontPixels);
  const bool clicked = ImGui::Button(std::string(label).c_str(), {rect.width, rect.height});
  ImGui::SetWindowFontScale(1);
  return clicked;
}

engine::Vec2 ImGuiPass::beginScrollView(engine::GuiRect view, engine::Vec2 scroll, engine::GuiRect content) {
  ImGui::SetCursorPos({view.x, view.y});
  ImGui::SetNextWindowContentSize({content.width, content.height});
  ImGui::BeginChild("##scroll", {view.width, view.height}, false, ImGuiWindowFlags_HorizontalScrollbar);
  // Only a position the caller changed is applied: the one it hands back
  // unchanged must not undo the player's scrolling.
  const auto [last, fresh] = scrolls_.try_emplace(ImGui::GetID("##content"), scroll);
  if (fresh || last->second != scroll) {
    ImGui::SetScrollX(scroll.x);
    ImGui::SetScrollY(scroll.y);
  }
  last->second = {ImGui::GetScrollX(), ImGui::GetScrollY()};
  return last->second;
}

void ImGuiPass::endScrollView() { ImGui::EndChild(); }

void ImGuiPass::label(engine::GuiRect rect, std::string_view text, const engine::TextStyle& style) {
  ImGui::SetCursorPos({rect.x, rect.y});
  const ImU32 color = ImGui::ColorConvertFloat4ToU32({style.color.r, style.color.g, style.color.b, style.color.a});
  // Unwrapped, so only the lines in view are laid out.
  ImGui::GetWindowDrawList()->AddText(font_, style.size, ImGui::GetCursorScreenPos(), color, text.data(),
                                      text.data() + text.size());
}

void ImGuiPass::dragWindow(engine::GuiRect area) {
  const ImGuiIO& io = ImGui::GetIO();
  const ImGuiID id = ImGui::GetID("##drag");
  const ImVec2 corner = ImGui::GetWindowPos();
  const bool inArea = io.MousePos.x >= corner.x + area.x && io.MousePos.x < corner.x + area.x + area.width &&
                      io.MousePos.y >= corner.y + area.y && io.MousePos.y < corner.y + area.y + area.height;
  // The press only takes hold: a finger lands anywhere, so its first
  // frame's movement is no drag.
  if (!ImGui::IsMouseDown(0)) {
    dragged_.reset();
  } else if (dragged_ == id) {
    window_.x += io.MouseDelta.x;
    window_.y += io.MouseDelta.y;
  } else if (ImGui::IsMouseClicked(0) && inArea && ImGui::IsWindowHovered(ImGuiHoveredFlags_ChildWindows) &&
             !ImGui::IsAnyItemHovered()) {
    dragged_ = id;
  }
}

}  // namespace sdl
