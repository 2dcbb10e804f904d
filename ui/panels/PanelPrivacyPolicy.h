#pragma once

#include "ui/panels/PanelPopup.h"

namespace engine {
class UIButton;
class UILabel;
class UIScrollView;
}  // namespace engine

// The privacy policy in a scrolling popup, opened from the account popups.
class PanelPrivacyPolicy : public PanelPopup {
 public:
  static constexpr float CONTENT_HEIGHT = 420.f;
  static const char* const TEXT;

  void DoInitPanel() override;
  void DoBeforeShown() override;

  engine::UILabel* label() const { return _label; }
  engine::UIScrollView* scrollView() const { return _sv; }
  engine::UIButton* buttonOk() const { return _buttonOk; }

 private:
  engine::UIScrollView* _sv = nullptr;
  engine::UILabel* _label = nullptr;
  engine::UIButton* _buttonOk = nullptr;
};
