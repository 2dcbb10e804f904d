#pragma once

#include <functional>

#include "ui/panels/PanelBase.h"

// The modal wait overlay: a dark cover with a spinning band, shown before a network, cloud or file wait
// that the player started and hidden in the wait's completion. Its full-screen root swallows touches.
// A wait that does not end within TIMEOUT gives up: the overlay hides, "UIError" plays and the OK popup
// says so, so that no answer that never comes can lock the screens.
class PanelBlocking : public PanelBase {
 public:
  static constexpr float TIMEOUT = 20.f;
  static constexpr const char* TIMEOUT_TEXT = "No answer in time. Please try again.";

  void DoInitPanel() override;
  void DoBeforeShown() override;
  void DoWhenDisable() override;

  // Run once when the current showing times out (before the popup); cleared by every hide.
  std::function<void()> onTimeout;

 protected:
  void Update() override;

 private:
  float _shownFor = 0.f;
};
