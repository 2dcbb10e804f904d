#pragma once

#include "ui/panels/PanelTabPage.h"

namespace engine {
class UIInput;
class UILabel;
class UISlider;
class UISprite;
class Widget;
}  // namespace engine

class PanelConfiguration;

// The wizard's first page: room name, capacity, round time and the optional password. The password row
// shows only while its toggle is on; turning it off (and every new showing) empties the password.
class PanelCreateTab1 : public PanelTabPage {
 public:
  void OnTabPageInited() override;
  void OnBecomeActive() override;

  // Slider reading to whole value: every whole value of low..high can be chosen, high only at the end.
  static int SliderToValue(int low, int high, float t);
  static float ValueToSlider(int low, int high, int value);

  engine::UIInput* inputName() const { return _inputName; }
  engine::UISlider* sliderCapacity() const { return _sliderCapacity; }
  engine::UILabel* labelCapacity() const { return _labelCapacity; }
  engine::UISlider* sliderTime() const { return _sliderTime; }
  engine::UILabel* labelTime() const { return _labelTime; }
  engine::UISprite* togglePassword() const { return _togglePassword; }
  engine::UIInput* inputPassword() const { return _inputPassword; }
  engine::Widget* widgetPassword() const { return _widgetPassword; }

 private:
  void OnPasswordToggled(bool on);

  PanelConfiguration* _configuration = nullptr;
  engine::UIInput* _inputName = nullptr;
  engine::UISlider* _sliderCapacity = nullptr;
  engine::UILabel* _labelCapacity = nullptr;
  engine::UISlider* _sliderTime = nullptr;
  engine::UILabel* _labelTime = nullptr;
  engine::UISprite* _togglePassword = nullptr;
  engine::UIInput* _inputPassword = nullptr;
  engine::Widget* _widgetPassword = nullptr;
  bool _refreshing = false;
};
