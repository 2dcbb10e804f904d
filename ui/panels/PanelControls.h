#pragma once

#include <functional>
#include <map>

#include "engine/geometry/Rect.h"
#include "frame/controls/ControlType.h"
#include "ui/panels/PanelWithHeader.h"

namespace engine {
class UIButton;
class UILabel;
class UITexture;
class Widget;
}  // namespace engine

// The touch-control layout editor: drag a control, tap to select it, scale the selected one in or out;
// back saves every control, the header's next button restores the defaults. A control always stays on
// the screen and at least MIN_SIZE on each side.
class PanelControls : public PanelWithHeader {
 public:
  static constexpr float NON_SELECTED_ALPHA = 0.4f;
  static constexpr int MIN_SIZE = 40;
  static constexpr float TOOL_HEIGHT = 80.f;
  static constexpr float NAME_HEIGHT = 46.f;

  void DoInitPanel() override;
  void DoBeforeShown() override;
  void RefreshAllControls();

  // Editing, as the touches do it.
  void DoSelect(ControlType type);
  void DoDrag(ControlType type, glm::vec2 virtualDelta);
  void DoScale(float factor);
  void DoSave();
  void DoReset();

  // The rectangle a control may take: sides MIN_SIZE .. the screen's, inside the screen.
  static engine::Rect Clamped(const engine::Rect& boundary);

  engine::UITexture* control(ControlType type) const;
  engine::Rect ControlRect(ControlType type) const;
  bool isSelected(ControlType type) const;
  engine::UIButton* buttonScaleIn() const { return _buttonScaleIn; }
  engine::UIButton* buttonScaleOut() const { return _buttonScaleOut; }
  engine::UILabel* labelName() const { return _labelName; }
  engine::UITexture* knob() const { return _textureJoystickFg; }

 private:
  void DoPlace(ControlType type, const engine::Rect& rect);
  void DoShowSelection(bool selected);

  engine::Widget* _objSelected = nullptr;
  engine::Widget* _objNonSelected = nullptr;
  engine::UILabel* _labelName = nullptr;
  engine::UITexture* _textureJoystickFg = nullptr;
  engine::UIButton* _buttonScaleIn = nullptr;
  engine::UIButton* _buttonScaleOut = nullptr;
  std::map<ControlType, engine::UITexture*> _controls;
  std::function<void()> _actionScaleIn;
  std::function<void()> _actionScaleOut;
  bool _hasSelection = false;
  ControlType _selected = ControlType::RPad;
};
