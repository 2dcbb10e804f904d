#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"

namespace engine {
class Transform;
class UIPanel;
class Widget;
}  // namespace engine

// A screen, popup or overlay: built once in code under a full-screen touchable root, then only shown
// (faded in over FADE_TIME) and hidden (at once). Subclasses build in DoInitPanel (base first) and
// refresh in DoBeforeShown from `parameters`.
class PanelBase : public engine::Component {
 public:
  static constexpr int _BORDER_GAP = 12;
  static constexpr int _PANEL_BORDER = 4;
  static constexpr int _BUTTON_WIDTH = 180;
  static constexpr int _BUTTON_HEIGHT = 80;
  static constexpr float FADE_TIME = 0.3f;

  // String arguments and the panels to show again on "back", each kept from the last show that gave a
  // non-empty list. Empty means none.
  std::vector<std::string> parameters;
  std::vector<PanelBase*> prevs;

  virtual void DoInitPanel();
  virtual void DoBeforeShown() {}
  virtual void DoAfterShown() {}
  virtual void DoWhenEnable() {}
  virtual void DoWhenDisable() {}

  // Activates the panel and fades it in from alpha 0; nothing when it is already active.
  void ShowThisPanel();
  // Hides this panel at once and shows every panel of `prevs` in order.
  void ShowPrevPanels();
  // Hides the panel at once (no fade).
  void HidePanel();
  bool isShown() const;
  float alpha() const;
  // The avatar preview of preview screens; other panels have none.
  virtual void SetPreviewModelVisibility(bool visible) { (void)visible; }

  static void PlayButtonClick();

  engine::UIPanel* panel() const { return _panel; }
  engine::Widget* rootWidget() const { return _rootWidget; }
  engine::Transform* root() const { return _root; }
  int depth() const { return _depth; }

 protected:
  void OnEnable() override { DoWhenEnable(); }
  // Not while the object is being destroyed (process end, tests): other panels may be gone already.
  void OnDisable() override;

  // The overlays' preview handling: hide the previews of the preview screens that are up; give them back
  // once no popup, overlay or cover is up any more.
  static void HidePreviewModels();
  static void RestorePreviewModels();

  engine::UIPanel* _panel = nullptr;
  engine::Widget* _rootWidget = nullptr;
  engine::Transform* _root = nullptr;
  int _depth = 0;
};
