#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "frame/settings/ConfigBoolValue.h"
#include "frame/settings/ConfigFloatValue.h"
#include "ui/panels/PanelWithHeader.h"

namespace engine {
class Transform;
class UIButton;
class UILabel;
class UISlider;
class UISprite;
}  // namespace engine

// The settings screen. Its static values are the one store of the player's settings that the rest of
// the system reads (camera, look pad, touch controls, sound, chat); the store is created when the screen
// is built at start-up and lives for the process. Every value is persistent and travels in the cloud.
class PanelConfiguration;

class PanelSettings : public PanelWithHeader {
 public:
  static constexpr float DEFAULT_VIEW_DISTANCE = 72.f;
  static constexpr float DEFAULT_FIELD_OF_VIEW = 70.f;
  static constexpr float DEFAULT_SENSITIVITY = 0.5f;
  static constexpr float DEFAULT_TRANSPARENT = 0.3f;
  static constexpr bool DEFAULT_IS_JOYSTICK = true;
  static constexpr bool DEFAULT_DISABLE_SOUND = false;
  static constexpr bool DEFAULT_DISABLE_CHAT = false;

  static inline std::unique_ptr<ConfigFloatValue> viewDistance;  // far clip of the camera, blocks
  static inline std::unique_ptr<ConfigFloatValue> fieldOfView;   // degrees
  static inline std::unique_ptr<ConfigFloatValue> sensitivity;   // 0.01 .. 1
  static inline std::unique_ptr<ConfigFloatValue> transparent;   // opacity of the controls, 0.01 .. 1
  static inline std::unique_ptr<ConfigBoolValue> isJoystick;     // joystick (true) or four-way pad
  static inline std::unique_ptr<ConfigBoolValue> disableSound;
  static inline std::unique_ptr<ConfigBoolValue> disableChat;

  void DoInitPanel() override;
  void DoBeforeShown() override;

  // Pulls every stored value into its row and scrolls the sheet to the top.
  void DoRefreshConfigurations();

  // Row builders: each adds its row to the sheet, wires its change handler and registers the action
  // that copies the stored value into the row.
  void DoCreateViewDistance(engine::Transform* sheet);
  void DoCreateFieldOfView(engine::Transform* sheet);
  void DoCreateSensitivity(engine::Transform* sheet);
  void DoCreateTransparent(engine::Transform* sheet);
  void DoCreateIsJoystick(engine::Transform* sheet);
  void DoCreateDisableSound(engine::Transform* sheet);
  void DoCreateDisableChat(engine::Transform* sheet);

  // Header next button: every setting back to its default, then the rows follow.
  void DoResetSettings();

  // The row texts: ">> {0} m <<", ">> {0} Degree <<", ">> {0} % <<", each number truncated.
  static std::string ViewDistanceText(float value);
  static std::string FieldOfViewText(float value);
  static std::string TransparentText(float value);

  engine::UISlider* viewDistanceSlider() const { return _viewDistanceSlider; }
  engine::UILabel* viewDistanceLabel() const { return _viewDistanceLabel; }
  engine::UISlider* fieldOfViewSlider() const { return _fieldOfViewSlider; }
  engine::UILabel* fieldOfViewLabel() const { return _fieldOfViewLabel; }
  engine::UISlider* sensitivitySlider() const { return _sensitivitySlider; }
  engine::UISlider* transparentSlider() const { return _transparentSlider; }
  engine::UILabel* transparentLabel() const { return _transparentLabel; }
  engine::UIButton* joystickButton() const { return _joystickButton; }
  engine::UIButton* dpadButton() const { return _dpadButton; }
  engine::UIButton* soundToggle() const { return _soundToggle; }
  engine::UIButton* chatToggle() const { return _chatToggle; }
  engine::UIButton* resetButton() const { return _resetButton; }
  engine::UIButton* backButton() const { return _backButton; }

  // Creates the store (again: earlier values are dropped first, as a key is filed once), hands the
  // sound switch and the control settings over to their readers and applies the ambience volume.
  static void DoCreateStore();
  // Stores every default and applies the ambience volume; the screen refreshes its rows after it.
  static void DoResetStore();
  // Whether chat is off; false before the store exists.
  static bool isChatDisabled();
  // The "Ambience" category follows the sound switch at once: silent while sound is off, else 1.
  static void DoApplyAmbienceVolume();
  // Unbinds and drops the store (tests).
  static void DoDropStore();

 private:
  static constexpr int ROW_HEIGHT = 86;
  static constexpr int BOTTOM_HEIGHT = 120;

  // A row of the sheet: the title on the left half; returns the row (its right half is the control's).
  engine::Widget* DoCreateRow(engine::Transform* sheet, const std::string& title);
  engine::UISlider* DoCreateSliderRow(engine::Transform* sheet, const std::string& title,
                                      engine::UILabel** valueLabel);
  // A slider over low .. high with its value label; the value is looked up on use, as the store may be
  // created again.
  void DoCreateRangeRow(engine::Transform* sheet, const std::string& title, ConfigFloatValue* (*value)(),
                        float low, float high, std::string (*text)(float), engine::UISlider** slider,
                        engine::UILabel** label);
  engine::UIButton* DoCreateSwitchRow(engine::Transform* sheet, const std::string& title,
                                      const std::function<void(bool)>& onChange);
  void DoShowMovementType();
  void DoShowTarget(const char* panel);

  PanelConfiguration* _configuration = nullptr;
  engine::Transform* _sheet = nullptr;
  bool _refreshing = false;
  engine::UISlider* _viewDistanceSlider = nullptr;
  engine::UILabel* _viewDistanceLabel = nullptr;
  engine::UISlider* _fieldOfViewSlider = nullptr;
  engine::UILabel* _fieldOfViewLabel = nullptr;
  engine::UISlider* _sensitivitySlider = nullptr;
  engine::UISlider* _transparentSlider = nullptr;
  engine::UILabel* _transparentLabel = nullptr;
  engine::UIButton* _joystickButton = nullptr;
  engine::UIButton* _dpadButton = nullptr;
  engine::UIButton* _soundToggle = nullptr;
  engine::UIButton* _chatToggle = nullptr;
  engine::UIButton* _resetButton = nullptr;
  engine::UIButton* _backButton = nullptr;
};
