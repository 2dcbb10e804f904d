/*
 * Shows the room list page by page and starts joins from it. Refresh, paging and filtering all end
 * in DoShowPage, which puts up the spinner, waits for the service's answer and hands the rooms to
 * ShowRooms, which refills a fixed set of rows. Each page request takes a new _generation number,
 * and a waiting routine that finds a newer number ends without touching the screen. Joins, whether
 * tapped or random, go through StartJoin, which keeps a single join routine at a time in _join.
 */
#include "ui/panels/PanelRooms.h"

#include <algorithm>
#include <utility>

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/core/Wait.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UIEventListener.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UIScrollView.h"
#include "engine/ui/UISprite.h"
#include "frame/sound/VEAudioPlayer.h"
#include "network/NetworkLobby.h"
#include "network/NetworkRoom.h"
#include "network/NetworksManager.h"
#include "ui/panels/PanelBlocking.h"
#include "ui/panels/PanelFilter.h"
#include "ui/panels/PanelPassword.h"
#include "ui/panels/PanelPopupOk.h"
#include "ui/panels/PanelRoom.h"
#include "ui/panels/PanelsManager.h"
#include "ui/panels/WidgetEx.h"

using engine::Rect;

namespace {

constexpr double POLL_SECONDS = 0.1;

}  // namespace

PanelRooms::~PanelRooms() {
  if (_current == this) _current = nullptr;
}

void PanelRooms::DoInitPanel() {
  PanelWithHeader::DoInitPanel();
  SetHeaderPanel(
      "Rooms", [] { NetworkLobby::Disconnect(); }, "IconRefresh", [this] { OnRefreshClicked(); });
  DoCreateBottomButtons();

  // The spinner and the list share the same area between header and bottom bar; ShowLoading and
  // ShowRooms keep just one of the two active.
  const Rect area = WidgetEx::ShrinkRect(_rootWidget, 0.f, 0.f, float(_BOTTOM_HEIGHT), float(_HEADER_HEIGHT));
  _widgetLoading = WidgetEx::CreateWidget(_root, _depth++, area);
  WidgetEx::CreateAnimatedSprite(_widgetLoading->transform(), _depth++, "LoadingStyle2", 16, 1.6f);
  _widgetRooms = WidgetEx::CreateWidget(_root, _depth++, area);
  _scrollView = WidgetEx::CreateScrollView(_widgetRooms);
  const Rect first = WidgetEx::ShrinkTop(_widgetRooms, 0.f, 0.f, PanelRoom::ROW_HEIGHT, 0.f);
  // All rows are created once and reused for every page. Each is placed one row height below the
  // last, so row 3 lies 3 * 124 = 372 under the first.
  for (int i = 0; i < _PAGE_SIZE; ++i) {
    Rect rect = first;
    rect.y -= PanelRoom::ROW_HEIGHT * float(i);
    engine::Widget* row = WidgetEx::CreateScrollViewItem(_scrollView, rect, _scrollView);
    // The depth has to be set before InitPanelRoom, which reads it as the base for the row's
    // widgets.
    row->SetDepth(_depth);
    auto* room = row->sceneObject()->AddComponent<PanelRoom>();
    room->InitPanelRoom();
    // One level for the row itself and 13 for its widgets; if PanelRoom gains a layer, this step
    // must grow with it or neighbouring rows will share depths.
    _depth += 14;
    engine::UIEventListener::Get(row->sceneObject())->onClick.Add([this, i](const engine::TouchEvent&) {
      OnRoomClicked(i);
    });
    _rooms.push_back(room);
  }
  DoPlugNetworkHooks();
  // Comes last because it touches the rows, both area widgets and the page buttons' captions, all
  // of which must exist by now.
  ShowLoading();
}

void PanelRooms::DoCreateBottomButtons() {
  engine::Widget* bar = WidgetEx::CreateWidget(
      _root, _depth++, WidgetEx::ShrinkBottom(_rootWidget, 0.f, 0.f, 0.f, float(_BOTTOM_HEIGHT)));
  const float width = float(bar->width()) / 5.f;
  // Five equal slots measured from the bar's centre: on a bar 1000 wide, slot 0 starts at -500 and
  // slot 4 at 300.
  auto slot = [&](int i) {
    return Rect{-float(bar->width()) / 2.f + width * float(i), -float(_BOTTOM_HEIGHT) / 2.f, width,
                float(_BOTTOM_HEIGHT)};
  };
  engine::Transform* t = bar->transform();
  _buttonPrevPage =
      DoCreateBottomButton(t, slot(0), "IconPrev", NO_PAGE, [this] { roomsPageIndex(_roomsPageIndex - 1); });
  _buttonFilter = DoCreateBottomButton(t, slot(1), "IconFilter", "[FFFF55]Filter[-]",
                                       [] { PanelsManager::ShowUIPanel<PanelFilter>(); });
  _buttonCreate =
      DoCreateBottomButton(t, slot(2), "IconCreate", "[FFFF55]Create[-]", [this] { OnCreateClicked(); });
  _buttonRandom =
      DoCreateBottomButton(t, slot(3), "IconRandom", "[FFFF55]Random[-]", [this] { OnRandomClicked(); });
  _buttonNextPage =
      DoCreateBottomButton(t, slot(4), "IconNext", NO_PAGE, [this] { roomsPageIndex(_roomsPageIndex + 1); });
}

engine::UIButton* PanelRooms::DoCreateBottomButton(engine::Transform* parent, const Rect& rect,
                                                   const std::string& icon, const std::string& caption,
                                                   std::function<void()> action) {
  engine::UIButton* button = WidgetEx::CreateButtonWithIconLabel(
      parent, _depth, rect, "PanelStyle7Alpha", "PanelStyle13Alpha", icon, caption, std::move(action));
  _depth += 3;
  // White, so that the captions' own colours show unchanged.
  Caption(button)->SetColor({1.f, 1.f, 1.f, 1.f});
  return button;
}

// Looks the label up below the button's sprite instead of storing it. Callers use the result
// unchecked, so the button must have been built with a caption, as DoCreateBottomButton does.
engine::UILabel* PanelRooms::Caption(const engine::UIButton* button) {
  return WidgetEx::ButtonSprite(button)->sceneObject()->GetComponentInChildren<engine::UILabel>();
}

// Each showing starts afresh: any earlier filter is dropped and the first page is requested.
void PanelRooms::DoBeforeShown() {
  OnRefreshClicked();
}

void PanelRooms::OnRefreshClicked() {
  // The filter popup keeps its own text, so it is cleared too; otherwise it would still hold a
  // filter that the list no longer applies.
  if (PanelFilter* filter = PanelsManager::GetUIPanel<PanelFilter>()) filter->filter.clear();
  StartRoutine(DoRefreshRooms({}));
}

bool PanelRooms::isLoading() const {
  // The spinner's active flag is itself the loading state, so there is no separate flag to keep in
  // step.
  return _widgetLoading->sceneObject()->activeSelf();
}

// The create button is not in this list, so a room can be created while the list is loading or
// empty. _buttonNext is inherited.
void PanelRooms::SetButtonsEnabled(bool enabled) {
  for (engine::UIButton* button :
       {_buttonNext, _buttonPrevPage, _buttonNextPage, _buttonFilter, _buttonRandom}) {
    if (button) WidgetEx::SetIsEnabled(button, enabled);
  }
}

void PanelRooms::ShowLoading() {
  _widgetLoading->sceneObject()->SetActive(true);
  _widgetRooms->sceneObject()->SetActive(false);
  for (PanelRoom* row : _rooms) row->sceneObject()->SetActive(false);
  SetButtonsEnabled(false);
  // ShowRooms overwrites these captions only for a page that can be reached, so a disabled page
  // button keeps this text.
  Caption(_buttonPrevPage)->SetText(NO_PAGE);
  Caption(_buttonNextPage)->SetText(NO_PAGE);
}

engine::Routine PanelRooms::DoRefreshRooms(std::string filter) {
  _filter = std::move(filter);
  const int generation = ++_generation;
  co_await DoShowPage(0, generation);
}

void PanelRooms::roomsPageIndex(int page) {
  // Going back from page 0 asks for -1, which is clamped to 0. There is no upper clamp: a page
  // past the end comes back empty, and DoShowPage then restarts from the first.
  StartRoutine(DoShowPage(std::max(page, 0), ++_generation));
}

// Runs until a page with rooms arrives or a newer request takes over. The number is compared after
// every wait, since another request can start only while this routine is suspended: if request 5
// is waiting when 6 begins, 5 ends at its next check and leaves the spinner to 6.
engine::Routine PanelRooms::DoShowPage(int page, int generation) {
  ShowLoading();
  _roomDatas.clear();
  while (true) {
    NetworkLobby::RequestRoomsPage(_filter, page);
    while (!NetworkLobby::HasRoomsPage(_filter, page)) {
      co_await engine::Wait::EndOfFrame();
      if (generation != _generation) co_return;
    }
    _roomDatas = NetworkLobby::GetRoomsPage();
    if (!_roomDatas.empty()) break;
    // The page emptied since it was counted: start over from the first one.
    if (page > 0) {
      page = 0;
      continue;
    }
    // An empty first page means that no room matches yet; the pause spaces out the repeated
    // requests.
    co_await engine::Wait::Seconds(POLL_SECONDS);
    if (generation != _generation) co_return;
  }
  ShowRooms(page);
}

void PanelRooms::ShowRooms(int page) {
  // The index changes only here, once the page has arrived, so during loading it still names the
  // page shown last.
  _roomsPageIndex = page;
  // Guards the fixed rows against an answer longer than a page; a shorter one leaves the remaining
  // rows inactive.
  const int shown = std::min<int>(int(_roomDatas.size()), _PAGE_SIZE);
  for (int i = 0; i < _PAGE_SIZE; ++i) {
    const bool used = i < shown;
    _rooms[i]->sceneObject()->SetActive(used);
    if (used) _rooms[i]->SetAttachedRoomData(_roomDatas[i]);
  }
  _widgetLoading->sceneObject()->SetActive(false);
  _widgetRooms->sceneObject()->SetActive(true);
  if (auto* scroll = _scrollView->sceneObject()->GetComponent<engine::UIScrollView>())
    scroll->ResetPosition();

  const int total = NetworkLobby::RoomsCount();
  SetButtonsEnabled(false);
  // Pages count from 0 but captions from 1, so on index 1 the previous page is captioned "Page 1"
  // and the next, page + 2, "Page 3".
  if (page >= 1) {
    WidgetEx::SetIsEnabled(_buttonPrevPage, true);
    Caption(_buttonPrevPage)->SetText("[FFFF55]<< Page " + std::to_string(page) + "[-]");
  }
  // With 45 rooms, index 1 shows 20 and 20 + 20 < 45 enables the next button; index 2 shows 5, and
  // 40 + 5 < 45 fails, so it stays disabled.
  if (_PAGE_SIZE * page + shown < total) {
    WidgetEx::SetIsEnabled(_buttonNextPage, true);
    Caption(_buttonNextPage)->SetText("[FFFF55]Page " + std::to_string(page + 2) + " >>[-]");
  }
  if (shown > 0) {
    WidgetEx::SetIsEnabled(_buttonNext, true);
    WidgetEx::SetIsEnabled(_buttonFilter, true);
    WidgetEx::SetIsEnabled(_buttonRandom, true);
  }
}

void PanelRooms::OnRoomClicked(int index) {
  // Rows beyond the current page's rooms are inactive, and so are all of them during loading; a
  // tap on one is ignored.
  if (index < 0 || index >= int(_rooms.size()) || !_rooms[index]->sceneObject()->activeSelf()) return;
  VEAudioPlayer::PlayUIChoose();
  // A copy, because the row may be attached to another room while the password popup is still
  // open.
  const NetworkRoomData room = _rooms[index]->room;
  NetworkRoom* network = NetworksManager::GetNetworkComponent<NetworkRoom>();
  if (!network) return;
  if (!room.hasPassword()) {
    StartJoin(network->DoJoiningRoom(room));
    return;
  }
  PanelPassword* password = PanelsManager::GetUIPanel<PanelPassword>();
  if (!password) return;
  password->room = room;
  password->onSuccess = [this, room](const std::string& typed) {
    // The component is fetched anew, since time passes between opening the popup and this call,
    // and it may be gone by then.
    if (NetworkRoom* joining = NetworksManager::GetNetworkComponent<NetworkRoom>())
      StartJoin(joining->DoJoiningRoom(room, typed));
  };
  PanelsManager::ShowUIPanel<PanelPassword>();
}

void PanelRooms::OnRandomClicked() {
  NetworkRoom* network = NetworksManager::GetNetworkComponent<NetworkRoom>();
  if (!network) return;
  StartJoin(network->DoJoiningRandomRoom());
}

void PanelRooms::OnCreateClicked() {
  // Checked before hiding, so that this screen doesn't vanish when there is no creation panel to
  // take its place. The panel receives this one as its argument.
  if (!PanelsManager::GetUIPanel("PanelCreate")) return;
  HidePanel();
  PanelsManager::ShowUIPanel("PanelCreate", std::vector<PanelBase*>{this});
}

void PanelRooms::StartJoin(engine::Routine join) {
  // An earlier join is stopped first, so two can't run side by side. If the overlay can't be
  // shown, the join still starts, but without a time-out.
  StopRoutine(_join);
  if (PanelBlocking* blocking = PanelsManager::ShowUIPanel<PanelBlocking>()) {
    // Reads _join when it fires, not now, so it stops the routine started below.
    blocking->onTimeout = [this] {
      StopRoutine(_join);
      // A join answered after giving up would leave this device in a room nobody enters.
      NetworksManager::service().LeaveRoom();
    };
  }
  _join = StartRoutine(std::move(join));
}

// The hooks live in a static object and capture nothing, so they don't depend on this panel
// staying alive. passwordRefused is assigned each time, while the other three are set only when
// still empty.
void PanelRooms::DoPlugNetworkHooks() {
  NetworkFrontEnd& hooks = NetworksManager::frontEnd;
  _current = this;
  hooks.passwordRefused = [](const std::string& text) {
    PanelPassword* password = PanelsManager::GetUIPanel<PanelPassword>();
    // The password popup shows the refusal itself while it is open; in any other case the text
    // goes to an OK popup.
    if (password && password->isShown()) {
      password->Refuse(text);
    } else {
      PanelsManager::ShowUIPanel<PanelPopupOk>(std::vector<std::string>{text});
    }
  };
  if (!hooks.hideBlocking) hooks.hideBlocking = [] { PanelsManager::HideUIPanel<PanelBlocking>(); };
  if (!hooks.showMessage) {
    hooks.showMessage = [](const std::string& text) { PanelsManager::ShowUIPanel<PanelPopupOk>({text}); };
  }
  if (!hooks.playUIError) hooks.playUIError = [] { VEAudioPlayer::PlayUIError(); };
}
