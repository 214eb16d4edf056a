#include "platform/sdl/WindowBackend.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

#include "engine/Log.h"
#include "engine/Runtime.h"

namespace sdl {

WindowBackend::WindowBackend(engine::Runtime& runtime, const WindowSettings& settings)
    : runtime_(runtime),
      window_(settings.firstSize, settings.drawingCap, settings.exactDrawing),
      paced_(settings.paced) {
  runtime_.setScreenCapture(&window_);
  runtime_.setShareSheet(&shareSheet_);
  runtime_.setDrawPass(
      [this] {
        // Unwatched at its pace, the picture need not follow every frame.
        if (!paced_ && framesRun_ % kUnpacedDrawEvery != 0) {
          runtime_.redrawNextFrame();
          return;
        }
        window_.draw(runtime_.world());
        drawn_ = true;
        if (window_.picturesPending()) runtime_.redrawNextFrame();
      },
      settings.redraw);
  runtime_.application().setScreenSize(fitViewport());
}

WindowBackend::~WindowBackend() {
  runtime_.setDrawPass({});
  runtime_.setScreenCapture(nullptr);
  runtime_.setShareSheet(nullptr);
  runtime_.setAudioDevice(nullptr);
}

// After the first frame, so however long the device takes (or takes to
// fail) the window shows at once; the game plays silently until then.
void WindowBackend::openAudio() {
  audio_ = MixerAudioDevice::open();
  if (audio_) runtime_.setAudioDevice(audio_.get());
}

engine::Size WindowBackend::fitViewport() {
  window_.refreshViewport();
  input_.setGeometry(window_.windowSize(), window_.viewport(), window_.drawnSize());
  return window_.drawnSize();
}

// A resize and a focus loss reach the game as input events too, so that a
// replay has them on the same frame.
void WindowBackend::pollEvents() {
  using Kind = engine::InputEvent::Kind;
  SDL_Event event;
  while (SDL_PollEvent(&event) != 0) {
    if (event.type == SDL_QUIT) runtime_.application().quit();
    if (event.type == SDL_WINDOWEVENT) {
      // Shown, uncovered, resized, focused or not: the picture on screen may
      // be gone.
      runtime_.redrawNextFrame();
      if (event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED)
        frameEvents_.push_back({.kind = Kind::Resize, .size = fitViewport()});
      // A browser tab that is hidden (another tab, a locked phone) says HIDDEN.
      if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST || event.window.event == SDL_WINDOWEVENT_MINIMIZED ||
          event.window.event == SDL_WINDOWEVENT_HIDDEN)
        frameEvents_.push_back({.kind = Kind::FocusLost});
    }
    if (event.type == SDL_KEYDOWN && event.key.repeat == 0 && event.key.keysym.sym == SDLK_F11) {
      window_.toggleFullscreen();
      frameEvents_.push_back({.kind = Kind::Resize, .size = fitViewport()});
    }
    if (auto input = input_.translate(event)) frameEvents_.push_back(*input);
  }
}

bool WindowBackend::limitReached() const { return frameLimit_ && framesRun_ >= *frameLimit_; }

bool WindowBackend::stepFrame() {
  pollEvents();
  if (runtime_.application().quitRequested()) return false;
  if (window_.minimised()) {
    waitWhileMinimised();
    pacer_.restart();
    runtime_.redrawNextFrame();
    return true;
  }
  drawn_ = false;
  float step = pacer_.beginFrame();
  const std::uint64_t frame = runtime_.time().frame + 1;
  if (recorded_) {
    frameEvents_.clear();
    step = recorded_(frame, frameEvents_);
  }
  for (engine::InputEvent& event : frameEvents_) event.frame = frame;
  const std::optional<float> gated = gate_ ? gate_(frame, frameEvents_) : step;
  held_ = !gated;
  if (gated) {
    if (recorder_ != nullptr) recorder_->record(frame, *gated, frameEvents_);
    runtime_.step(*gated, [this](engine::Input& input) {
      for (const engine::InputEvent& event : frameEvents_)
        engine::applyInputEvent(event, input, runtime_.application());
    });
  } else {
    runtime_.drawHeld();
  }
  frameEvents_.clear();
  // A frame that looks like the last keeps the last on screen, and has
  // time for what later frames will show.
  if (drawn_)
    window_.present();
  else
    window_.makeTextsAhead(runtime_.world());
  if (audio_) audio_->update();
  if (framesRun_++ == 0) {
    engine::Log::write("first frame presented");
    openAudio();
  }
  return true;
}

#ifdef __EMSCRIPTEN__
// A hidden page gets no frames from the browser, and a wait here would
// only hold its one thread.
void WindowBackend::waitWhileMinimised() {}

// The browser calls each frame at its display's pace and must get control
// back after it; the caller's stack stays as it is, and nothing after this
// call runs.
std::uint64_t WindowBackend::run(std::optional<std::uint64_t> frames) {
  frameLimit_ = frames;
  emscripten_set_main_loop_arg(
      [](void* self) {
        auto& backend = *static_cast<WindowBackend*>(self);
        if (!backend.limitReached() && backend.stepFrame()) return;
        emscripten_cancel_main_loop();
        // The page says what follows a run that ends (a watched replay's: the menu).
        EM_ASM({
          if (Module['runEnded']) Module['runEnded']();
        });
      },
      this, 0, 1);
  return framesRun_;
}
#else
void WindowBackend::waitWhileMinimised() {
  constexpr int kWaitMs = 250;
  SDL_WaitEventTimeout(nullptr, kWaitMs);
}

std::uint64_t WindowBackend::run(std::optional<std::uint64_t> frames) {
  frameLimit_ = frames;
  while (!limitReached() && !runtime_.application().quitRequested()) {
    if (!stepFrame()) break;
    // A held game waits at the pace all the same: nothing comes sooner for spinning.
    if (paced_ || held_) pacer_.waitForNextFrame();
  }
  return framesRun_;
}
#endif

}  // namespace sdl
