// The runtime: owner of every subsystem, and the frame order.
//
// One frame, in this order:
//   1  input polled: last frame's presses forgotten, then the backend's
//      events, then the input feeder's; the game services' answers delivered
//   2  game time advanced: deltaTime = real step x time scale
//   3  rigid bodies moved
//   4  first activation (onStart) of every active component not yet started,
//      in creation order
//   5  screen-element pointer events: down, up, click
//   6  per-frame step (onUpdate) of every active component, creation order
//   7  tweens and delayed calls advanced
//   8  timed sequences resumed
//   9  drawing, then the immediate-mode pass (by the backend's draw pass;
//      for a backend that asks, only when the picture can have changed);
//      while a trace is recorded, the overlay's shown and hidden controls
//      first
//   10 end-of-frame waits resumed
//   11 deferred destruction
//   12 a requested scene switch
//   13 saves that failed on the background writer's thread told in the log
//
// Exactly one runtime exists at a time; components reach it through
// Runtime::current().
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>

#include "engine/Advertising.h"
#include "engine/Application.h"
#include "engine/AudioDevice.h"
#include "engine/FrameChanges.h"
#include "engine/GameTime.h"
#include "engine/Input.h"
#include "engine/LocalGameServices.h"
#include "engine/Pointer.h"
#include "engine/Preferences.h"
#include "engine/Random.h"
#include "engine/Resources.h"
#include "engine/RuntimeConfig.h"
#include "engine/SceneManager.h"
#include "engine/ScreenCapture.h"
#include "engine/Sequence.h"
#include "engine/ShareSheet.h"
#include "engine/TweenEngine.h"
#include "engine/UiTrace.h"
#include "engine/World.h"

namespace engine {

struct Physics {
  Vec3 gravity{0, -9.81f, 0};
};

class Runtime {
 public:
  explicit Runtime(const RuntimeConfig& config);
  ~Runtime();
  Runtime(const Runtime&) = delete;
  Runtime& operator=(const Runtime&) = delete;

  static Runtime& current();
  static bool exists();

  GameTime& time() { return time_; }
  const GameTime& time() const { return time_; }
  Input& input() { return input_; }
  Application& application() { return application_; }
  Preferences& preferences() { return preferences_; }
  Resources& resources() { return resources_; }
  Random& random() { return random_; }
  Physics& physics() { return physics_; }
  SequenceScheduler& sequences() { return sequences_; }
  const SequenceScheduler& sequences() const { return sequences_; }
  TweenEngine& tweens() { return tweens_; }
  World& world() { return world_; }
  SceneManager& scenes() { return scenes_; }
  const PointerRouter& pointer() const { return pointer_; }

  // The silent device until a backend with sound sets its own; the runtime
  // does not own it, and it must outlive the runtime.
  AudioDevice& audio() { return *audio_; }
  void setAudioDevice(AudioDevice* device) { audio_ = device != nullptr ? device : &silentAudio_; }

  // Screenshots, from the backend that draws; same ownership as the audio
  // device.
  ScreenCapture& screenCapture() { return *capture_; }
  void setScreenCapture(ScreenCapture* capture) { capture_ = capture != nullptr ? capture : &noCapture_; }

  // Where shared files go; the log until a backend sets its own, same
  // ownership as the audio device.
  ShareSheet& shareSheet() { return *shareSheet_; }
  void setShareSheet(ShareSheet* sheet) { shareSheet_ = sheet != nullptr ? sheet : &loggedShareSheet_; }

  // Where the desktop's stand-ins for the phone's services show their
  // boards and notices: the log until the game sets its own; same ownership
  // as the audio device.
  ServiceScreens& serviceScreens() { return *serviceScreens_; }
  void setServiceScreens(ServiceScreens* screens) { serviceScreens_ = screens != nullptr ? screens : &loggedScreens_; }

  // The game-services account: the local one (files in the data folder)
  // until a platform with an account sets its own; same ownership as the
  // audio device.
  GameServices& gameServices() { return *gameServices_; }
  void setGameServices(GameServices* services) { gameServices_ = services != nullptr ? services : &localServices_; }
  LocalGameServices& localGameServices() { return localServices_; }

  // Interstitial advertisements: written to the log until a platform with
  // an advertising account sets its own; same ownership as the audio device.
  Advertising& advertising() { return *advertising_; }
  void setAdvertising(Advertising* ads) { advertising_ = ads != nullptr ? ads : &loggedAdvertising_; }

  // Whether step 9 draws every frame, or only a frame whose picture can
  // differ from the one last drawn (see FrameChanges): a window that keeps
  // its shown picture has nothing to do in the others.
  enum class Redraw { EveryFrame, WhenChanged };
  // Step 9, set by the backend that draws.
  void setDrawPass(std::function<void()> draw, Redraw when = Redraw::EveryFrame);
  // The next frame is drawn whatever it looks like: the backend's shown
  // picture was lost, or its immediate-mode window is open.
  void redrawNextFrame() { changes_.markChanged(); }

  // Adds events at step 1 after the backend's own: a player model taps this
  // way, as a finger would.
  void setInputFeeder(InputFeeder feeder) { inputFeeder_ = std::move(feeder); }

  // Builds scene 0 (frame 0, game time 0).
  void start();
  // Runs one frame; at step 1 `backendEvents` adds the backend's input.
  void step(float realSeconds, const InputFeeder& backendEvents = {});
  // Step 9 alone, for a frame the game is held at (its input has not come):
  // no time passes, and the picture is drawn again if it can have changed.
  void drawHeld();
  // The application-quit callbacks, then every scene is left; returns once
  // every save is on disk.
  void shutDown();

 private:
  void drawIfChanged();

  GameTime time_;
  Application application_;
  Preferences preferences_;
  LoggedServiceScreens loggedScreens_;
  ServiceScreens* serviceScreens_ = &loggedScreens_;
  LocalGameServices localServices_;
  Resources resources_;
  Random random_;
  Physics physics_;
  Input input_;
  SequenceScheduler sequences_;
  TweenEngine tweens_{time_};
  World world_{sequences_};
  SceneManager scenes_{world_, tweens_};
  PointerRouter pointer_;
  SilentAudioDevice silentAudio_;
  AudioDevice* audio_ = &silentAudio_;
  NoScreenCapture noCapture_;
  ScreenCapture* capture_ = &noCapture_;
  LoggedShareSheet loggedShareSheet_;
  ShareSheet* shareSheet_ = &loggedShareSheet_;
  GameServices* gameServices_ = &localServices_;
  LoggedAdvertising loggedAdvertising_;
  Advertising* advertising_ = &loggedAdvertising_;
  std::function<void()> drawPass_;
  Redraw redraw_ = Redraw::EveryFrame;
  FrameChanges changes_;
  InputFeeder inputFeeder_;
  UiTrace uiTrace_;
  bool shutDown_ = false;
};

}  // namespace engine
