// A screen element with a fixed pixel rectangle that journals its pointer
// notifications.
#pragma once

#include "engine/Component.h"
#include "engine/Pointer.h"
#include "support/Probe.h"

namespace testing_support {

// Answers hit tests against a fixed rectangle and appends its label plus the event name to a
// journal the caller supplies, so buttons sharing one journal leave a single list in order of
// arrival.
class PointerButton : public engine::ComponentOf<PointerButton>,
                      public engine::PointerTarget,
                      public engine::PointerHandler {
 public:
  PointerButton(Journal& journal, std::string label, engine::Vec2 min, engine::Vec2 max, int order)
      : journal_(&journal), label_(std::move(label)), min_(min), max_(max), order_(order) {}

  // Edges count as inside, so two active buttons that share an edge both accept a point on it.
  bool hitTest(engine::Vec2 p) const override {
    return isActive() && p.x >= min_.x && p.x <= max_.x && p.y >= min_.y && p.y <= max_.y;
  }
  int pointerOrder() const override { return order_; }
  void onPointerDown(const engine::PointerEvent&) override { journal_->push_back(label_ + ".down"); }
  void onPointerUp(const engine::PointerEvent&) override { journal_->push_back(label_ + ".up"); }
  void onPointerClick(const engine::PointerEvent&) override { journal_->push_back(label_ + ".click"); }

 private:
  // Not owned: the journal must outlive the last notification.
  Journal* journal_;
  std::string label_;
  engine::Vec2 min_, max_;
  int order_;
};

}  // namespace testing_support
