#pragma once

#include <map>

#include "frame/controls/ControlSetting.h"

// The built-in touch layout and the player's, which starts as a copy and takes the rectangles the player
// saved.
class ControlsManager {
 public:
  static void InitControlsManager();
  // The player's layout back to the defaults; nothing is stored until the editor saves.
  static void ResetAllControls();

  static const std::map<ControlType, ControlSetting>& defaultSettings() { return _defaultSettings; }
  static std::map<ControlType, ControlSetting>& controlSettings() { return _controlSettings; }

  static void Reset();

 private:
  static inline std::map<ControlType, ControlSetting> _defaultSettings;
  static inline std::map<ControlType, ControlSetting> _controlSettings;
};
