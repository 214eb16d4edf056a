/*
 * Turns layout values into scene objects for the scene builders. The helpers stack: createPanel
 * and createLabel make one placed element, createOverlayPicture is a panel with a sprite that
 * takes no presses, and createButton and createGauge are made from these. Sprites are loaded
 * through the current Runtime, so one has to exist before such a helper is called.
 */
#include "game/scenes/SceneParts.h"

#include "engine/Camera.h"
#include "engine/Runtime.h"
#include "engine/SceneObject.h"
#include "engine/Sprite.h"
#include "engine/SpriteRenderer.h"
#include "engine/World.h"
#include "game/services/DebuggerWindow.h"
#include "game/sound/InterfaceSounds.h"
#include "game/ui/UIButton.h"

namespace game {
namespace {

void place(engine::UiElement& element, const UiPlacement& placement) {
  element.anchor = placement.anchor;
  element.pivot = placement.pivot;
  element.size = placement.size;
  element.object().setLocalPosition({placement.position.x, placement.position.y, 0});
}

// Of a button's height: an icon beside a caption, an icon alone, the margin
// at the icon's side.
constexpr float kIconShare = 0.5f;
constexpr float kLoneIconShare = 0.62f;
constexpr float kIconMargin = 0.25f;

// How far above the middle the face of the button art sits: wide buttons
// stand on a lip of 16 in 150, round ones of 12 in 140.
float faceLift(engine::Vec2 size) { return size.x > size.y ? size.y * 8 / 150 : size.y * 6 / 140; }

}  // namespace

engine::SceneObject& createCamera(engine::World& world, engine::Vec3 position, float fieldOfView) {
  engine::SceneObject& object = world.createObject("Main Camera");
  object.setTag("MainCamera");
  object.setLocalPosition(position);
  object.addComponent<engine::Camera>().fieldOfView = fieldOfView;
  return object;
}

// The given sprite replaces the layout's own picture if it has one. Presses are turned off so that
// a picture lying on a button does not take them.
engine::UiImage& createOverlayPicture(engine::World& world, engine::SceneObject& parent, std::string name,
                                      const PanelLayout& layout, const std::string& spritePath) {
  engine::UiImage& picture = createPanel(world, parent, std::move(name), layout);
  picture.sprite = engine::Runtime::current().resources().load<engine::Sprite>(spritePath);
  picture.receivesPointer = false;
  return picture;
}

// A null icon means caption only; an empty caption with an icon means the icon alone. The layout's
// size must be filled in, because the lift, the caption box and the icon are worked out from it.
UIButton& createButton(engine::World& world, engine::SceneObject& parent, std::string name, const PanelLayout& layout,
                       std::string caption, float captionSize, const char* icon) {
  engine::UiImage& face = createPanel(world, parent, std::move(name), layout);
  const engine::Vec2 size = layout.placement.size;
  // A drawn button's face stands on a lip: its content sits above the middle,
  // and sinks onto the lip while pressed.
  const float lift = layout.picture != nullptr ? faceLift(size) : 0;
  // The box reaches from the top edge down to the lip. For a drawn button of 600 by 150 the lift
  // is 8, so the box is 134 high around y = 8 and runs from -59 to 75, leaving the lowest 16 free.
  LabelLayout captionLayout{.placement = kMiddle.at(0, lift).sized(size.x, size.y - 2 * lift),
                            .fontSize = captionSize,
                            .color = {1, 1, 1, 1},
                            .bold = true};
  PanelLayout iconLayout{.placement = kMiddle.at(0, lift), .color = kUntinted};
  if (icon != nullptr) {
    const bool alone = caption.empty();
    // On a button of 600 by 150, an icon beside a caption is 75 across and centred at x = -225.
    // The caption then gets -187.5 to 262.5, a width of 450 centred at 37.5. An icon alone is 93
    // across and stays in the middle.
    const float iconSize = size.y * (alone ? kLoneIconShare : kIconShare);
    const float margin = size.y * kIconMargin;
    iconLayout.placement.size = {iconSize, iconSize};
    if (!alone) {
      iconLayout.placement.position.x = -size.x / 2 + margin + iconSize / 2;
      // The caption centres in what the icon leaves free.
      const float captionLeft = -size.x / 2 + margin + iconSize;
      const float captionRight = size.x / 2 - margin;
      captionLayout.placement.position.x = (captionLeft + captionRight) / 2;
      captionLayout.placement.size.x = captionRight - captionLeft;
    }
  }
  // The caption is still whole at this test, as it is moved away only in the call. Without an icon
  // the label is made even for an empty caption.
  if (icon == nullptr || !caption.empty())
    createLabel(world, face.object(), "Caption", captionLayout, std::move(caption));
  if (icon != nullptr) createOverlayPicture(world, face.object(), "Icon", iconLayout, icon);
  auto& button = face.object().addComponent<UIButton>();
  // The pressed art is found by name: UI/ButtonRoundRed needs UI/ButtonRoundRedPressed beside it.
  // The sink is twice the lift because the content goes from one lift above the middle to one
  // below it, 16 in all for a wide button 150 high.
  if (layout.picture != nullptr) {
    button.pressedPicture =
        engine::Runtime::current().resources().load<engine::Sprite>(std::string(layout.picture) + "Pressed");
    button.pressedSink = 2 * lift;
  }
  return button;
}

engine::SceneObject& createCanvas(engine::World& world) {
  engine::SceneObject& object = world.createObject("Canvas");
  object.addComponent<engine::UiCanvas>();
  return object;
}

engine::TextLabel& createLabel(engine::World& world, engine::SceneObject& parent, std::string name,
                               const LabelLayout& layout, std::string text) {
  auto& label = world.createObject(std::move(name), &parent).addComponent<engine::TextLabel>();
  place(label, layout.placement);
  label.fontSize = layout.fontSize;
  label.color = layout.color;
  label.alignment = layout.alignment;
  // Strong wins when a layout sets both strong and bold.
  label.face = layout.strong ? engine::TextFace::Strong
               : layout.bold ? engine::TextFace::Display
                             : engine::TextFace::Regular;
  label.outline = layout.outline;
  label.receivesPointer = false;
  if (!text.empty()) label.setText(std::move(text));
  return label;
}

engine::UiImage& createPanel(engine::World& world, engine::SceneObject& parent, std::string name,
                             const PanelLayout& layout) {
  auto& panel = world.createObject(std::move(name), &parent).addComponent<engine::UiImage>();
  place(panel, layout.placement);
  panel.color = layout.color;
  if (layout.picture != nullptr)
    panel.sprite = engine::Runtime::current().resources().load<engine::Sprite>(layout.picture);
  return panel;
}

// The well bears the given name, and the fill inside it is called ImgToxic whatever the gauge is
// for. The fill is returned, empty at first, so a caller can set fillAmount on it directly; the
// well is its parent.
engine::UiImage& createGauge(engine::World& world, engine::SceneObject& parent, std::string name,
                             const GaugeLayout& layout, const char* spritePath) {
  engine::UiImage& well = createPanel(world, parent, std::move(name), layout.well);
  well.receivesPointer = false;
  auto& fill = world.createObject("ImgToxic", &well.object()).addComponent<engine::UiImage>();
  fill.size = layout.fillSize;
  fill.sprite = engine::Runtime::current().resources().load<engine::Sprite>(spritePath);
  fill.fillMethod = engine::FillMethod::Horizontal;
  fill.fillAmount = 0;
  fill.receivesPointer = false;
  return fill;
}

engine::SpriteRenderer& createSprite(engine::World& world, engine::SceneObject* parent, std::string name,
                                     const char* spritePath, engine::Vec3 position, int sortingOrder) {
  engine::SceneObject& object = world.createObject(std::move(name), parent);
  object.setLocalPosition(position);
  auto& renderer = object.addComponent<engine::SpriteRenderer>();
  renderer.sprite = engine::Runtime::current().resources().load<engine::Sprite>(spritePath);
  renderer.sortingOrder = sortingOrder;
  return renderer;
}

void createInterfaceSounds(engine::World& world, bool menuMusic) {
  engine::SceneObject& object = world.createObject("InterfaceSounds");
  auto& sounds = object.addComponent<InterfaceSounds>();
  sounds.Tap = object.addComponent<engine::AudioPlayer>();
  sounds.Sting = object.addComponent<engine::AudioPlayer>();
  // Left unset unless asked for, so code using MenuMusic must allow for its absence.
  if (menuMusic) sounds.MenuMusic = object.addComponent<engine::AudioPlayer>();
}

DebuggerWindow& createDebuggerWindow(engine::World& world) {
  constexpr float kTextSize = 36;                                 // reference units
  constexpr engine::Color kTextColor{0.867f, 0.898f, 0.937f, 1};  // muted text on the room
  auto& console = world.createObject("DebuggerWindow").addComponent<DebuggerWindow>();
  console.AutoShow = false;
  // The console works in screen pixels.
  const float pixelsPerUnit = static_cast<float>(engine::Runtime::current().application().screenSize().height) / 1920;
  // Scales by screen height against 1920: a screen 960 high gives 18 pixels for 36 units. The
  // height is read once, so a later change of it is not followed.
  console.TextStyle = {kTextSize * pixelsPerUnit, kTextColor};
  return console;
}

}  // namespace game
