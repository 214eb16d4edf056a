// Pieces every scene builder uses: the camera, the overlay canvas, labels,
// plain panels and world sprites, each placed from a layout table entry.
#pragma once

#include <string>

#include "engine/Color.h"
#include "engine/TextLabel.h"
#include "engine/UiImage.h"
#include "engine/Vec.h"

namespace engine {
class SceneObject;
class SpriteRenderer;
class World;
}  // namespace engine

namespace game {

class DebuggerWindow;
class UIButton;

// A rectangle of the overlay, in 1080 x 1920 reference units.
struct UiPlacement {
  engine::Vec2 anchor{0.5f, 0.5f};
  engine::Vec2 pivot{0.5f, 0.5f};
  engine::Vec2 position;  // from the anchor to the pivot
  engine::Vec2 size{100, 100};

  // The same anchor and pivot, moved or sized: kTopLeft.at(40, -55).sized(310, 80).
  constexpr UiPlacement at(float x, float y) const {
    UiPlacement moved = *this;
    moved.position = {x, y};
    return moved;
  }
  constexpr UiPlacement sized(float width, float height) const {
    UiPlacement resized = *this;
    resized.size = {width, height};
    return resized;
  }
};

// The common anchor-and-pivot pairs: a rectangle held by the same point of
// itself and of its parent.
inline constexpr UiPlacement kMiddle{.anchor = {0.5f, 0.5f}, .pivot = {0.5f, 0.5f}};
inline constexpr UiPlacement kTopLeft{.anchor = {0, 1}, .pivot = {0, 1}};
inline constexpr UiPlacement kTopRight{.anchor = {1, 1}, .pivot = {1, 1}};
inline constexpr UiPlacement kTopMiddle{.anchor = {0.5f, 1}, .pivot = {0.5f, 1}};

struct LabelLayout {
  UiPlacement placement;
  float fontSize = 60;
  engine::Color color;
  engine::TextAlignment alignment = engine::TextAlignment::Center;
  bool bold = false;    // the display face
  bool strong = false;  // Open Sans Bold instead of either
  float outline = 0;    // dark ink around the letters, reference units
};

// Pictures are drawn in their own colours.
inline constexpr engine::Color kUntinted{1, 1, 1, 1};

struct PanelLayout {
  UiPlacement placement;
  engine::Color color;
  // A picture drawn stretched to the panel (the colour tints it); a button's
  // picture has a pressed twin named with "Pressed" after it.
  const char* picture = nullptr;

  // The same panel elsewhere.
  constexpr PanelLayout at(float x, float y) const {
    PanelLayout moved = *this;
    moved.placement = placement.at(x, y);
    return moved;
  }
};

// A drink gauge: a dark well with a picture inside that fills from the left.
struct GaugeLayout {
  PanelLayout well;
  engine::Vec2 fillSize;
};

engine::SceneObject& createCamera(engine::World& world, engine::Vec3 position, float fieldOfView);
engine::SceneObject& createCanvas(engine::World& world);
engine::TextLabel& createLabel(engine::World& world, engine::SceneObject& parent, std::string name,
                               const LabelLayout& layout, std::string text = {});
engine::UiImage& createPanel(engine::World& world, engine::SceneObject& parent, std::string name,
                             const PanelLayout& layout);
// A picture of the overlay that takes no presses, whichever picture the
// caller names.
engine::UiImage& createOverlayPicture(engine::World& world, engine::SceneObject& parent, std::string name,
                                      const PanelLayout& layout, const std::string& spritePath);
// A coloured panel with a bold white caption that grows while pressed; an
// icon sits left of the caption, or alone in the middle without one. The
// caption, where there is one, is the button's first child, the icon next.
UIButton& createButton(engine::World& world, engine::SceneObject& parent, std::string name, const PanelLayout& layout,
                       std::string caption, float captionSize, const char* icon = nullptr);
// Returns the filling picture, empty; neither part takes presses.
engine::UiImage& createGauge(engine::World& world, engine::SceneObject& parent, std::string name,
                             const GaugeLayout& layout, const char* spritePath);
// The interface's tap and stings, each on a player of its own, and with
// `menuMusic` the menu's track too.
void createInterfaceSounds(engine::World& world, bool menuMusic);
// A world sprite at `position` under `parent` (the scene root when null).
engine::SpriteRenderer& createSprite(engine::World& world, engine::SceneObject* parent, std::string name,
                                     const char* spritePath, engine::Vec3 position, int sortingOrder);

// The log console, closed until the menu key (F1 on a desktop) opens it: one
// that opened on every line would cover the game.
DebuggerWindow& createDebuggerWindow(engine::World& world);

}  // namespace game
