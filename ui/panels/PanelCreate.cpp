/*
 * Runs a three-page wizard that ends in making a network room. DoCreateStore sets up the stored
 * choices with defaults and limits, the header buttons step through the pages, and the last page's
 * next button leads to DoStartCreating. That asks RoomSettings for a checked snapshot, shows the
 * wait overlay and starts the routine that creates the room. _creating holds that routine, which
 * is stopped before a new one starts, when the panel is shown again and on a timeout.
 */
#include "ui/panels/PanelCreate.h"

#include <algorithm>
#include <cstdio>
#include <random>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UILabel.h"
#include "frame/TransformEx.h"
#include "frame/sound/VEAudioPlayer.h"
#include "network/NetworkRoom.h"
#include "network/NetworksManager.h"
#include "ui/panels/PanelBlocking.h"
#include "ui/panels/PanelCreateTab1.h"
#include "ui/panels/PanelCreateTab2.h"
#include "ui/panels/PanelCreateTab3.h"
#include "ui/panels/PanelPopupOk.h"
#include "ui/panels/PanelProfile.h"
#include "ui/panels/PanelTabPages.h"
#include "ui/panels/PanelsManager.h"
#include "ui/panels/WidgetEx.h"
#include "world/MapsManager.h"
#include "world/WorldMapMeta.h"

namespace {

std::string NewRoomName() {
  // Seeded once per run and then shared. The text looks like "Room 0042", 9 characters, so it fits
  // the buffer.
  static std::mt19937 random{std::random_device{}()};
  char text[16];
  std::snprintf(text, sizeof text, "Room %04d", std::uniform_int_distribution<int>(0, 9999)(random));
  return text;
}

void ClampInto(ConfigIntValue* value, int low, int high) {
  // Writes only when the value is out of range; a null value is skipped.
  if (value && (value->Value() < low || value->Value() > high))
    value->Value(std::clamp(value->Value(), low, high));
}

}  // namespace

void PanelCreate::DoCreateStore() {
  // Starting from an empty store also clears the password, which is a plain string with no Config
  // value behind it.
  DoDropStore();
  roomName = std::make_unique<ConfigStringValue>("CreateRoomName", NewRoomName());
  roomCapacity = std::make_unique<ConfigIntValue>("CreateRoomCapacity", CAPACITY_DEFAULT);
  roomTime = std::make_unique<ConfigIntValue>("CreateRoomTime", TIME_DEFAULT);
  roomMode = std::make_unique<ConfigIntValue>("CreateRoomMode", static_cast<int>(GameMode::Team));
  roomMap = std::make_unique<ConfigStringValue>("CreateRoomMap", MAP_DEFAULT);
  // The maps may still be loading their pictures here: the map is enforced when a room is made.
  ClampInto(roomCapacity.get(), CAPACITY_MIN, CAPACITY_MAX);
  ClampInto(roomTime.get(), TIME_MIN, TIME_MAX);
  ClampInto(roomMode.get(), 0, 2);
  if (roomName->Value().size() > TEXT_LIMIT) roomName->Value(roomName->Value().substr(0, TEXT_LIMIT));
}

void PanelCreate::DoDropStore() {
  roomName.reset();
  roomCapacity.reset();
  roomTime.reset();
  roomMode.reset();
  roomMap.reset();
  // clear() alone would only reset the length, so the characters are overwritten first.
  roomPassword.assign(roomPassword.size(), '\0');
  roomPassword.clear();
}

GameMode PanelCreate::StoredMode() {
  const int mode = roomMode ? roomMode->Value() : 0;
  // Checked before the cast, so a stored number outside 0 to 2 gives Team; with no store, mode 0
  // is used.
  return mode >= 0 && mode <= 2 ? static_cast<GameMode>(mode) : GameMode::Team;
}

bool PanelCreate::EnforceRoomDefaults() {
  // The values are created and dropped together, so roomName stands for all of them.
  if (!roomName) return false;
  ClampInto(roomCapacity.get(), CAPACITY_MIN, CAPACITY_MAX);
  ClampInto(roomTime.get(), TIME_MIN, TIME_MAX);
  ClampInto(roomMode.get(), 0, 2);
  const std::vector<WorldMapMeta*> maps = MapsManager::GetAllGameMapMetas();
  // Without maps no room can be described, so the caller gets false although the other values are
  // already clamped.
  if (maps.empty()) return false;
  const auto named = [](const std::string& name) {
    // The predicate keeps a reference to the name, so one made from a temporary must be used up
    // within the same expression.
    return [&name](const WorldMapMeta* m) { return m->name == name; };
  };
  if (std::none_of(maps.begin(), maps.end(), named(roomMap->Value()))) {
    const std::string fallback = MAP_DEFAULT;
    const bool hasDefault = std::any_of(maps.begin(), maps.end(), named(fallback));
    // A map name that is not loaded is replaced in the store itself: by MAP_DEFAULT if that one is
    // loaded, otherwise by the first map.
    roomMap->Value(hasDefault ? fallback : maps.front()->name);
  }
  return true;
}

std::optional<NetworkRoomSettings> PanelCreate::RoomSettings() {
  if (!EnforceRoomDefaults()) return std::nullopt;
  NetworkRoomSettings settings;
  // Cut again, as the name may have changed since DoCreateStore.
  settings.roomName = roomName->Value().substr(0, TEXT_LIMIT);
  settings.roomCapacity = roomCapacity->Value();
  settings.roomTime = roomTime->Value();
  settings.roomMode = StoredMode();
  settings.roomMap = roomMap->Value();
  settings.roomPassword = roomPassword.substr(0, TEXT_LIMIT);
  settings.nickName = PanelProfile::nickName ? PanelProfile::nickName->Value() : std::string();
  return settings;
}

void PanelCreate::DoInitPanel() {
  PanelWithHeader::DoInitPanel();
  DoCreateStore();

  // The header's buttons step through the pages, so they get the wizard's own handlers.
  _labelHeader->SetText("Create Game");
  WidgetEx::CreateButtonIcon(_buttonPrev, "IconReturn");
  _buttonPrev->onClick.Add([this] { OnPrevClicked(); });
  WidgetEx::CreateButtonIcon(_buttonNext, "IconYes");
  _buttonNext->onClick.Add([this] { OnNextClicked(); });

  engine::Transform* tabs = TransformEx::CreateChild(_root, "T");
  _panelTabPages = tabs->sceneObject()->AddComponent<PanelTabPages>();
  _panelTabPages->InitPanelTabPages(WidgetEx::ShrinkRect(_rootWidget, 0.f, 0.f, 0.f, _HEADER_HEIGHT),
                                    TabButtonsAlignment::Bottom, TAB_HEIGHT);
  _tab1 = _panelTabPages->CreateTabPage<PanelCreateTab1>(0, 3, "PanelStyle19", "PanelStyle19Actived", "", "",
                                                         "1. Basic", 1.f);
  _tab2 = _panelTabPages->CreateTabPage<PanelCreateTab2>(1, 3, "PanelStyle20", "PanelStyle20Actived", "", "",
                                                         "2. Mode", 1.f);
  _tab3 = _panelTabPages->CreateTabPage<PanelCreateTab3>(2, 3, "PanelStyle21", "PanelStyle21Actived", "", "",
                                                         "3. Map", 1.f);
}

void PanelCreate::DoBeforeShown() {
  // A wait cut short by the screens being swapped out does not come back with a stale answer.
  StopRoutine(_creating);
  // The result is ignored here: without maps the pages still open, and RoomSettings checks again
  // before a room is made.
  EnforceRoomDefaults();
  _panelTabPages->ShowFirstTabPage();
}

void PanelCreate::OnPrevClicked() {
  VEAudioPlayer::PlayUIClose();
  const int index = _panelTabPages->GetActivedTabPageIndex();
  if (index <= 0) {
    ShowPrevPanels();
  } else {
    _panelTabPages->ShowTabPageIndex(index - 1);
  }
}

void PanelCreate::OnNextClicked() {
  VEAudioPlayer::PlayUIClick();
  const int index = _panelTabPages->GetActivedTabPageIndex();
  // With three pages, 0 and 1 step on and page 2 starts the creation.
  if (index < _panelTabPages->GetTabPagesCount() - 1) {
    _panelTabPages->ShowTabPageIndex(index + 1);
    return;
  }
  DoStartCreating();
}

void PanelCreate::DoStartCreating() {
  NetworkRoom* network = NetworksManager::GetNetworkComponent<NetworkRoom>();
  std::optional<NetworkRoomSettings> settings = RoomSettings();
  if (!network || !settings) {
    VEAudioPlayer::PlayUIError();
    PanelsManager::ShowUIPanel<PanelPopupOk>(std::vector<std::string>{FAILED_TEXT});
    return;
  }
  StopRoutine(_creating);
  // Shown before the routine starts, so that a hide at the routine's end comes after it. The
  // timeout handler is set after showing and serves this wait only, because each hide clears it.
  auto* blocking = PanelsManager::ShowUIPanel<PanelBlocking>();
  _creating = StartRoutine(network->DoCreatingRoom(std::move(*settings)));
  if (!blocking) return;
  // No answer in time: stop waiting, and leave a room the service may still make for this device.
  blocking->onTimeout = [this] {
    // Stopped first, so the routine cannot act on an answer after the room is left.
    StopRoutine(_creating);
    if (NetworksManager::service().CurrentRoom()) NetworksManager::service().LeaveRoom();
  };
}
