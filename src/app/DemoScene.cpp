/*
 * Builds a small scene once and leaves it to four components to bring it to life. buildDemoScene
 * creates the objects and hands each component references to the ones it drives; from then on
 * their updates and pointer callbacks do the work. Zoom and gauge are computed afresh from the
 * runtime's time, not added up frame by frame, so their pace does not depend on the frame rate.
 * Sprites come through the current Runtime, which must exist before the scene is built.
 */
#include "app/DemoScene.h"

#include <cmath>
#include <numbers>
#include <string>

#include "engine/Camera.h"
#include "engine/Log.h"
#include "engine/Runtime.h"
#include "engine/SceneObject.h"
#include "engine/SpriteRenderer.h"
#include "engine/TextLabel.h"
#include "engine/UiImage.h"

namespace app {
namespace {

constexpr engine::Color kTableGreen{0.07f, 0.24f, 0.15f, 1};
constexpr engine::Color kCream{0.97f, 0.94f, 0.86f, 1};
constexpr engine::Color kInk{0.24f, 0.14f, 0.02f, 1};
constexpr engine::Color kGaugeWell{0.03f, 0.10f, 0.06f, 0.85f};

// The camera of the play scene's geometry: the plane z = -1 at 100
// reference units a world unit.
constexpr engine::Vec3 kCameraHome{0, 1.5f, -11.66f};
// As a vertical angle in degrees, 84 over the 10.66 units from the camera to the plane z = -1
// shows 2 * 10.66 * tan(42) = 19.2 units, which is 1920 reference units.
constexpr float kWideView = 84;
constexpr float kNarrowView = 56;
constexpr float kZoomPeriod = 8;   // seconds, in and out again
constexpr float kGaugePeriod = 4;  // seconds, from empty to full

// Splits its work in two: onUpdate answers input frame by frame, while a sequence started once
// keeps the one-second beat.
class DemoTicker : public engine::ComponentOf<DemoTicker> {
 protected:
  void onStart() override { startSequence(Tick()); }

  void onUpdate() override {
    const engine::Input& input = runtime().input();
    if (input.pointerReleased()) {
      const engine::Vec2 at = input.pointerPosition();
      engine::Log::write("released at " + std::to_string(static_cast<int>(at.x)) + " " +
                         std::to_string(static_cast<int>(at.y)));
    }
    if (input.keyPressed(engine::Key::Space)) engine::Log::write("space");
    if (input.keyPressed(engine::Key::Escape)) runtime().application().quit();
  }

 private:
  // Has no end of its own. The wait comes before the log, so tick 1 appears a second after the
  // start, not at once.
  engine::Sequence Tick() {
    for (int tick = 1;; ++tick) {
      co_await engine::Wait{1.0f};
      engine::Log::write("tick " + std::to_string(tick) + " draw " +
                         std::to_string(runtime().random().range(0, 100)));
    }
  }
};

// Zooms towards the rack and back, raising the camera as it narrows.
class DemoZoom : public engine::ComponentOf<DemoZoom> {
 public:
  engine::Ref<engine::Camera> camera;

 protected:
  void onUpdate() override {
    if (!camera) return;
    // One full turn of the cosine every kZoomPeriod: zoom is 0 at 0 s, 0.5 at 2 s, 1 at 4 s and 0
    // again at 8 s, slowing at both ends.
    const double phase = runtime().time().time / kZoomPeriod * 2 * std::numbers::pi;
    const float zoom = static_cast<float>(0.5 - 0.5 * std::cos(phase));  // 0 wide, 1 narrow
    // Runs from 84 through 70 at half zoom to 56; the camera's height goes from 1.5 to 4 in step
    // with it.
    camera->fieldOfView = kWideView + (kNarrowView - kWideView) * zoom;
    object().setLocalPosition({kCameraHome.x, kCameraHome.y + 2.5f * zoom, kCameraHome.z});
  }
};

class DemoGauge : public engine::ComponentOf<DemoGauge> {
 public:
  engine::Ref<engine::UiImage> fill;
  engine::Ref<engine::TextLabel> reading;

 protected:
  void onUpdate() override {
    const double cycle = runtime().time().time / kGaugePeriod;
    // Keeps only the fraction of the cycle: at 5 s the cycle is 1.25, so the gauge stands at 0.25
    // and reads "25%". At each whole period it drops straight back to empty.
    const float amount = static_cast<float>(cycle - std::floor(cycle));
    if (fill) fill->fillAmount = amount;
    // The cast cuts off rather than rounds, so 0.999 reads "99%".
    if (reading) reading->setText(std::to_string(static_cast<int>(amount * 100)) + "%");
  }
};

// Grows by a fifth while held; a click (lifted over it) counts.
class DemoButton : public engine::ComponentOf<DemoButton>, public engine::PointerHandler {
 public:
  engine::Ref<engine::TextLabel> caption;

  // Scales from the resting size, not the current one, so repeated presses cannot add up.
  void onPointerDown(const engine::PointerEvent&) override { object().setLocalScale(rest_ * 1.2f); }
  void onPointerUp(const engine::PointerEvent&) override { object().setLocalScale(rest_); }
  void onPointerClick(const engine::PointerEvent&) override {
    ++clicks_;
    engine::Log::write("button clicked " + std::to_string(clicks_));
    if (caption) caption->setText("Clicked " + std::to_string(clicks_));
  }

 protected:
  // Taken at the start, so a scale given to the object while the scene is built is the one a
  // release returns to.
  void onStart() override { rest_ = object().localScale(); }

 private:
  engine::Vec3 rest_{1, 1, 1};
  int clicks_ = 0;
};

// Sets the layout all at once; z is put at 0, so elements under one parent share its plane.
void place(engine::UiElement& element, engine::Vec2 anchor, engine::Vec2 position, engine::Vec2 size) {
  element.anchor = anchor;
  element.size = size;
  element.object().setLocalPosition({position.x, position.y, 0});
}

// The box is 1000 wide and 1.4 times the font size high, 182 for a size of 130; callers that need
// another box set it afterwards. Labels do not receive the pointer, so a caption lying over a
// button leaves the presses to the button.
engine::TextLabel& addLabel(engine::World& world, engine::SceneObject& parent, const char* name, engine::Vec2 anchor,
                            engine::Vec2 position, float fontSize, engine::Color color, std::string text) {
  auto& label = world.createObject(name, &parent).addComponent<engine::TextLabel>();
  place(label, anchor, position, {1000, fontSize * 1.4f});
  label.fontSize = fontSize;
  label.color = color;
  label.receivesPointer = false;
  label.setText(std::move(text));
  return label;
}

void buildRack(engine::World& world) {
  // Loaded once and shared by all six cups.
  const auto cup = engine::Runtime::current().resources().load<engine::Sprite>("Demo/Cup");
  // Three rows, the far row on top, each cup a little in front of the one behind.
  constexpr int kRows = 3;
  for (int row = 0; row < kRows; ++row) {
    for (int column = 0; column <= row; ++column) {
      engine::SceneObject& object = world.createObject("Cup " + std::to_string(row) + "." + std::to_string(column));
      // Centres each row on x = 0: row 0 has one cup at 0, row 1 has two at -0.65 and 0.65, row 2
      // has three at -1.3, 0 and 1.3.
      const float x = (static_cast<float>(column) - static_cast<float>(row) / 2) * 1.3f;
      // Rows step down from 5.6 to 3.6, and z goes from -1 to -1.02, towards the camera, so nearer
      // rows cover farther ones.
      object.setLocalPosition({x, 5.6f - static_cast<float>(row) * 1.0f, -1.0f - 0.01f * static_cast<float>(row)});
      object.setLocalScale({1.5f, 1.5f, 1});
      object.addComponent<engine::SpriteRenderer>().sprite = cup;
    }
  }
}

}  // namespace

void buildDemoScene(engine::World& world) {
  world.createObject("Ticker").addComponent<DemoTicker>();

  engine::SceneObject& eye = world.createObject("Main Camera");
  eye.setTag("MainCamera");
  eye.setLocalPosition(kCameraHome);
  auto& camera = eye.addComponent<engine::Camera>();
  camera.fieldOfView = kWideView;
  camera.background = kTableGreen;
  eye.addComponent<DemoZoom>().camera = camera;

  buildRack(world);

  engine::SceneObject& canvas = world.createObject("Canvas");
  canvas.addComponent<engine::UiCanvas>();
  auto& title = addLabel(world, canvas, "Title", {0.5f, 1}, {0, -170}, 130, kCream, "cuptoss");
  title.bold = true;
  addLabel(world, canvas, "Subtitle", {0.5f, 1}, {0, -300}, 52, {kCream.r, kCream.g, kCream.b, 0.75f},
           "drawn by SDL2, from SVG");

  auto& well = world.createObject("Gauge", &canvas).addComponent<engine::UiImage>();
  place(well, {0, 0.5f}, {150, -200}, {150, 630});
  well.color = kGaugeWell;
  // A child of the well, 120 by 600 inside 150 by 630, which leaves a rim of 15 on every side.
  auto& fill = world.createObject("Fill", &well.object()).addComponent<engine::UiImage>();
  place(fill, {0.5f, 0.5f}, {0, 0}, {120, 600});
  fill.sprite = engine::Runtime::current().resources().load<engine::Sprite>("Demo/Gauge");
  fill.fillMethod = engine::FillMethod::Vertical;
  auto& gauge = well.object().addComponent<DemoGauge>();
  gauge.fill = fill;
  gauge.reading = addLabel(world, canvas, "Reading", {0, 0.5f}, {150, -580}, 56, kCream, "0%");
  // Replaces addLabel's 1000-wide box with one fit for a short percentage beside the screen's
  // edge.
  gauge.reading->size = {300, 80};

  auto& face = world.createObject("Button", &canvas).addComponent<engine::UiImage>();
  place(face, {0.5f, 0}, {0, 300}, {480, 160});
  face.sprite = engine::Runtime::current().resources().load<engine::Sprite>("Demo/Button");
  // The caption is a child of the face, so it grows and shrinks with the button.
  auto& caption = addLabel(world, face.object(), "Caption", {0.5f, 0.5f}, {0, 6}, 64, kInk, "Press me");
  caption.size = {460, 100};
  caption.bold = true;
  face.object().addComponent<DemoButton>().caption = caption;
}

}  // namespace app
