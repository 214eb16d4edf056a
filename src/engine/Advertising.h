// What the platform's advertising account does: show its default
// interstitial. The desktop has none, so the request is only written down.
#pragma once

namespace engine {

class Advertising {
 public:
  virtual ~Advertising() = default;
  virtual void showInterstitial() = 0;
};

class LoggedAdvertising : public Advertising {
 public:
  void showInterstitial() override;
};

}  // namespace engine
