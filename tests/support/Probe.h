// A component that writes its callbacks into a shared journal, with hooks
// for tests that need to act from inside a callback.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/Component.h"

namespace testing_support {

using Journal = std::vector<std::string>;

class Probe : public engine::ComponentOf<Probe> {
 public:
  Probe(Journal& journal, std::string label) : journal_(&journal), label_(std::move(label)) {}

  std::function<void(Probe&)> onCreateHook;
  std::function<void(Probe&)> onStartHook;
  std::function<void(Probe&)> onUpdateHook;
  std::function<void(Probe&)> onDestroyHook;

  const std::string& label() const { return label_; }
  void record(const std::string& what) const { journal_->push_back(label_ + "." + what); }

 protected:
  void onCreate() override { run("create", onCreateHook); }
  void onStart() override { run("start", onStartHook); }
  void onUpdate() override { run("update", onUpdateHook); }
  void onDestroy() override { run("destroy", onDestroyHook); }
  void onApplicationQuit() override { record("quit"); }

 private:
  void run(const char* what, const std::function<void(Probe&)>& hook) {
    record(what);
    if (hook) hook(*this);
  }

  Journal* journal_;
  std::string label_;
};

}  // namespace testing_support
