/*
 * Builds the subsystems, runs them frame by frame and takes them down. currentRuntime is set in
 * the constructor's body and cleared only after shutDown(), so quit callbacks can still reach the
 * runtime through current(). Drawing goes through drawIfChanged(), both in a normal frame and in a
 * held one.
 */
#include "engine/Runtime.h"

#include "engine/Failure.h"
#include "engine/SaveWriter.h"
#include "engine/Singleton.h"
#include "engine/Trace.h"

namespace engine {
namespace {

Runtime* currentRuntime = nullptr;

// The data folder exists before the preference store reads from it.
const ApplicationFolders& withFolders(const ApplicationFolders& folders) {
  // Runs inside application_'s initializer, which is early enough because application_ is declared
  // before preferences_ and members are built in declaration order.
  Application(folders).createFolders();
  return folders;
}

}  // namespace

Runtime::Runtime(const RuntimeConfig& config)
    : application_(withFolders(config.folders)),
      preferences_(config.folders.data / "preferences"),
      localServices_(config.folders.data, [this]() -> ServiceScreens& { return serviceScreens(); }),
      resources_(config.resourceRoot),
      random_(config.seed) {
  ENGINE_ASSERT(currentRuntime == nullptr, "one runtime at a time");
  currentRuntime = this;
  application_.setScreenSize(config.screenSize);
}

Runtime::~Runtime() {
  shutDown();
  currentRuntime = nullptr;
}

// Requires a live runtime; ask exists() first where there may be none.
Runtime& Runtime::current() { return *currentRuntime; }
bool Runtime::exists() { return currentRuntime != nullptr; }

World* currentWorld() { return currentRuntime ? &currentRuntime->world() : nullptr; }

void Runtime::setDrawPass(std::function<void()> draw, Redraw when) {
  drawPass_ = std::move(draw);
  redraw_ = when;
  // A newly set pass counts as a change, so it draws even under WhenChanged.
  changes_.markChanged();
}

void Runtime::start() { scenes_.loadNow(0); }

void Runtime::step(float realSeconds, const InputFeeder& backendEvents) {
  input_.beginFrame();
  if (backendEvents) backendEvents(input_);
  if (inputFeeder_) inputFeeder_(input_);
  gameServices_->deliver();
  time_.advance(realSeconds);
  world_.stepBodies(time_.deltaTime, physics_.gravity);
  world_.startPending();
  pointer_.dispatch(world_, input_);
  world_.updateAll();
  tweens_.update();
  sequences_.resumeWaiting(time_.frame, time_.time);
  if (Trace::uiEnabled()) uiTrace_.record(world_);
  drawIfChanged();
  sequences_.resumeEndOfFrame();
  world_.destroyPending();
  scenes_.applyPendingSwitch();
  SaveWriter::process().reportFailures();
}

void Runtime::drawHeld() { drawIfChanged(); }

void Runtime::drawIfChanged() {
  if (drawPass_ && (redraw_ == Redraw::EveryFrame || changes_.settle(world_, input_, application_))) drawPass_();
}

void Runtime::shutDown() {
  // The destructor calls this again after an explicit shutDown(); the flag keeps the quit
  // callbacks from running twice.
  if (shutDown_) return;
  shutDown_ = true;
  world_.notifyApplicationQuit();
  scenes_.unloadAll();
  tweens_.clear();
  // Waits last, so saves started by the quit callbacks or while scenes unload are included.
  SaveWriter::process().wait();
}

}  // namespace engine
