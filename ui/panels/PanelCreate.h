#pragma once

#include <memory>
#include <optional>
#include <string>

#include "engine/core/Routine.h"
#include "frame/settings/ConfigIntValue.h"
#include "frame/settings/ConfigStringValue.h"
#include "network/NetworkRoomSettings.h"
#include "ui/panels/PanelWithHeader.h"

class PanelTabPages;
class PanelCreateTab1;
class PanelCreateTab2;
class PanelCreateTab3;

// The three-step room wizard ("1. Basic", "2. Mode", "3. Map") and the owner of the room defaults: five
// stored settings that remember the player's last choices (also carried in the cloud data) and the room
// password, kept in memory only. The defaults are created when the wizard is built at start-up.
class PanelCreate : public PanelWithHeader {
 public:
  static constexpr int CAPACITY_MIN = 8;
  static constexpr int CAPACITY_MAX = 24;
  static constexpr int CAPACITY_DEFAULT = 16;
  static constexpr int TIME_MIN = 15;  // minutes
  static constexpr int TIME_MAX = 30;
  static constexpr int TIME_DEFAULT = 30;
  static constexpr const char* MAP_DEFAULT = "SandStorm";
  static constexpr const char* FAILED_TEXT = "Create game room failed.";
  static constexpr int TEXT_LIMIT = 128;
  static constexpr float TAB_HEIGHT = 72.f;

  static inline std::unique_ptr<ConfigStringValue> roomName;
  static inline std::unique_ptr<ConfigIntValue> roomCapacity;
  static inline std::unique_ptr<ConfigIntValue> roomTime;
  static inline std::unique_ptr<ConfigIntValue> roomMode;
  static inline std::unique_ptr<ConfigStringValue> roomMap;
  static inline std::string roomPassword;  // empty: none; never stored

  // Creates the defaults ("Room 0000".."Room 9999" as the first name) and pulls stored values that a
  // room cannot have back into range, writing them back.
  static void DoCreateStore();
  static void DoDropStore();
  // Stored values outside what a room can have come back into range (written back); a map that is not
  // playable becomes the default map, or the first playable one. False when no map is playable.
  static bool EnforceRoomDefaults();
  // What a new room gets from the defaults, enforced, with the profile's nickname; none when no map is
  // playable.
  static std::optional<NetworkRoomSettings> RoomSettings();
  // The stored mode as a mode of the game (an unknown number reads as Team).
  static GameMode StoredMode();

  void DoInitPanel() override;
  void DoBeforeShown() override;

  // Header buttons: a page back (or the room list from the first page); a page on, or the creation.
  void OnPrevClicked();
  void OnNextClicked();

  PanelTabPages* tabPages() const { return _panelTabPages; }
  PanelCreateTab1* tab1() const { return _tab1; }
  PanelCreateTab2* tab2() const { return _tab2; }
  PanelCreateTab3* tab3() const { return _tab3; }

 private:
  void DoStartCreating();

  PanelTabPages* _panelTabPages = nullptr;
  PanelCreateTab1* _tab1 = nullptr;
  PanelCreateTab2* _tab2 = nullptr;
  PanelCreateTab3* _tab3 = nullptr;
  engine::RoutineHandle _creating;
};
