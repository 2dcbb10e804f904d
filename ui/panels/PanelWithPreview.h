#pragma once

#include <string>

#include "ui/panels/PanelTabPages.h"
#include "ui/panels/PanelWithCoins.h"

class PanelPreview;

// A coin screen with the turning avatar on the left 30 % and tab pages (tabs on the left) on the rest.
class PanelWithPreview : public PanelWithCoins {
 public:
  PanelPreview* preview = nullptr;

  void DoInitPanel() override;
  void DoBeforeShown() override;
  void SetPreviewModelVisibility(bool isVisible) override;

  template <class T>
  T* DoCreateTabPage(int index, int total, const std::string& icon, const std::string& text, float scale) {
    return _panelTabPages->CreateTabPage<T>(index, total, "PanelStyle30", "PanelStyle29", "PanelStyle28Alpha",
                                            icon, text, scale);
  }

  PanelTabPages* tabPages() const { return _panelTabPages; }

 protected:
  PanelTabPages* _panelTabPages = nullptr;
};
