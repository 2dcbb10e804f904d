#pragma once

#include <functional>

#include "ui/panels/PanelTabPage.h"

// The profile's first page (nickname, statistics, data sync); its owner builds the content and refreshes
// it on every showing.
class PanelProfileBasicPage : public PanelTabPage {
 public:
  void OnTabPageInited() override {}
  void OnBecomeActive() override {
    if (onActive) onActive();
  }

  std::function<void()> onActive;
};
