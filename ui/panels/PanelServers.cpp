/*
 * Builds a scrolling list with one row per entry of NetworkGlobal::validRegions and keeps the ping
 * text and signal icon of those rows current. DoInitPanel creates the rows, then plugs lambdas
 * into the shared NetworksManager::frontEnd so that network routines can reach the interface. The
 * lambdas find the screen through the static _current instead of a captured this, which lets the
 * destructor detach it. The refresh button and a row tap both raise the blocking overlay and start
 * a network routine. Ping results come back through RefreshRegionPing, which finds the widgets by
 * the region's address.
 */
#include "ui/panels/PanelServers.h"

#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UIEventListener.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UISprite.h"
#include "frame/sound/VEAudioPlayer.h"
#include "network/NetworkGlobal.h"
#include "network/NetworkLobby.h"
#include "network/NetworksManager.h"
#include "ui/panels/PanelBlocking.h"
#include "ui/panels/PanelPopupOk.h"
#include "ui/panels/PanelsManager.h"
#include "ui/panels/WidgetEx.h"

using engine::Rect;

namespace {

// Sets the row height as a share of the visible area and does not limit the number of rows: a
// content area 1000 high gives rows 200 high.
constexpr int ROWS_PER_SCREEN = 5;

// A left-pivoted, left-aligned label that still covers `rect`.
void AlignLeft(engine::UILabel* label, const Rect& rect) {
  // Pivot and alignment are set before the rectangle, so that the label is placed with its new
  // pivot.
  label->SetPivot(engine::Pivot::Left);
  label->SetAlignment(engine::UILabel::Alignment::Left);
  WidgetEx::SetWidgetRect(label, rect);
}

}  // namespace

PanelServers::~PanelServers() {
  // A newer screen may have taken over _current by now; destroying an older one must not detach
  // the hooks from it.
  if (_current == this) _current = nullptr;
}

void PanelServers::DoInitPanel() {
  PanelWithHeader::DoInitPanel();
  SetHeaderPanel("Servers", nullptr, "IconRefresh", [this] { OnRefreshClicked(); });
  _backButton = _buttonPrev;
  _refreshButton = _buttonNext;

  // Content: five rows fill the area under the header, more scroll.
  engine::Widget* content = WidgetEx::CreateWidget(
      _root, _depth++, WidgetEx::ShrinkRect(_rootWidget, 0.f, 0.f, 0.f, _HEADER_HEIGHT));
  engine::Transform* view = WidgetEx::CreateScrollView(content);
  const Rect first = WidgetEx::ShrinkTop(content, 0.f, 0.f, float(content->height()) / ROWS_PER_SCREEN, 0.f);
  int index = 0;
  for (const auto& region : NetworkGlobal::validRegions) {
    Rect rect = first;
    // Rows step down from the first by whole row heights: with rows 200 high, the third one sits
    // 400 below the first.
    rect.y -= first.height * float(index++);
    // The raw pointer becomes the key of the row maps and is kept by the click handler, so the
    // region objects must outlive the rows.
    DoCreateRow(view, region.get(), rect);
  }
  DoPlugNetworkHooks();
}

// Lays the row out as a flag box at the left, a signal box at the right and the name panel between
// them. All of these are children of the row, and the rising _depth orders the later widgets over
// the earlier ones.
void PanelServers::DoCreateRow(engine::Transform* view, NetworkRegionData* region, const Rect& rect) {
  engine::Widget* row = WidgetEx::CreateScrollViewItem(view, rect, view);
  engine::Transform* t = row->transform();
  _rows[region] = row;

  engine::UISprite* flagBox = WidgetEx::CreateSlicedSprite(
      t, _depth++, "PanelStyle3", WidgetEx::ShrinkLeft(row, 0.f, _BUTTON_WIDTH, 0.f, 0.f));
  engine::UISprite* flag = WidgetEx::CreateSimpleSprite(t, _depth++, region->icon.value_or(""));
  WidgetEx::SetWidgetRect(flag, WidgetEx::ShrinkLeft(row, _PANEL_BORDER, _BUTTON_WIDTH - _PANEL_BORDER,
                                                     _PANEL_BORDER, _PANEL_BORDER));
  (void)flagBox;
  engine::UISprite* pingBox = WidgetEx::CreateSlicedSprite(
      t, _depth++, "PanelStyle3Alpha", WidgetEx::ShrinkRight(row, _BUTTON_WIDTH, 0.f, 0.f, 0.f));
  engine::UISprite* signal = WidgetEx::CreateSimpleSprite(t, _depth++, "IconSign0");
  Rect signalRect = WidgetEx::ShrinkMiddle(pingBox, 74.f, 62.f);
  // The rectangle is relative to pingBox, but the signal is a child of the row, so the box's own
  // position has to be added. A rectangle starting at x -37 in a box at x 250 ends up at x 213.
  signalRect.x += pingBox->transform()->localPosition().x;
  signalRect.y += pingBox->transform()->localPosition().y;
  WidgetEx::SetWidgetRect(signal, signalRect);

  engine::UISprite* namePanel = WidgetEx::CreateSlicedSprite(
      t, _depth++, "PanelStyle49Alpha", WidgetEx::ShrinkRect(row, _BUTTON_WIDTH, _BUTTON_WIDTH, 0.f, 0.f));
  const glm::vec3 at = namePanel->transform()->localPosition();
  // The same conversion for the labels: they are measured inside namePanel but parented to the
  // row.
  auto inRow = [&](Rect r) {
    r.x += at.x;
    r.y += at.y;
    return r;
  };
  const Rect nameRect = inRow(WidgetEx::ShrinkRect(namePanel, _BORDER_GAP, _BORDER_GAP, 41.f, 1.f));
  engine::UILabel* name = WidgetEx::CreateNormalBoldLabel(t, _depth++, 36, nameRect);
  AlignLeft(name, nameRect);
  name->SetText("[55FF55]Server:[-] [FFAA55]" + region->name.value_or("") + "[-]");
  const Rect pingRect = inRow(WidgetEx::ShrinkBottom(namePanel, _BORDER_GAP, _BORDER_GAP, 0.f, 46.f));
  engine::UILabel* ping = WidgetEx::CreateNormalLabel(t, _depth++, 24, pingRect);
  // The ping label gets no text here; RefreshRegionPing fills it before the screen is shown.
  AlignLeft(ping, pingRect);

  // RefreshRegionPing needs an entry in both maps and skips a region that lacks either.
  _labelPings[region] = ping;
  _spritePings[region] = signal;
  engine::UIEventListener::Get(row->sceneObject())->onClick.Add([this, region](const engine::TouchEvent&) {
    OnRegionClicked(region);
  });
}

void PanelServers::DoBeforeShown() {
  for (const auto& region : NetworkGlobal::validRegions) RefreshRegionPing(*region);
}

std::string PanelServers::PingText(int ping) {
  // The unsigned cast folds the two range checks into one, as a negative ping turns into a huge
  // number. So 0 and 699 are printed, while -1 and 700 give "N/A".
  if (static_cast<unsigned>(ping) < static_cast<unsigned>(PING_LIMIT))
    return "[55FF55]Ping:[-] [FFFF55]" + std::to_string(ping) + " ms[-]";
  return "[55FF55]Ping:[-] [FFFF55]N/A[-]";
}

void PanelServers::RefreshRegionPing(const NetworkRegionData& region) {
  const auto label = _labelPings.find(&region);
  const auto sprite = _spritePings.find(&region);
  if (label == _labelPings.end() || sprite == _spritePings.end()) return;
  // A region without a ping object counts as -1, which gives "N/A" and is also the value the
  // signal sprite is chosen from.
  const int ping = region.ping ? region.ping->Value() : -1;
  label->second->SetText(PingText(ping));
  sprite->second->SetSpriteName(NetworkRegionData::ConvertPingToSprite(ping));
}

void PanelServers::DoPlugNetworkHooks() {
  NetworkFrontEnd& hooks = NetworksManager::frontEnd;
  _current = this;
  // This hook is replaced on every call, and it does nothing once the screen behind _current is
  // gone.
  hooks.refreshRegionPing = [](const NetworkRegionData& region) {
    if (_current) _current->RefreshRegionPing(region);
  };
  if (!hooks.hideBlocking) hooks.hideBlocking = [] { PanelsManager::HideUIPanel<PanelBlocking>(); };
  if (!hooks.showMessage) {
    hooks.showMessage = [](const std::string& text) { PanelsManager::ShowUIPanel<PanelPopupOk>({text}); };
  }
  if (!hooks.playUIError) hooks.playUIError = [] { VEAudioPlayer::PlayUIError(); };
  // A lost connection in the lobby: back to this list, which keeps the screens it was opened from.
  if (!hooks.showServersScreen) {
    hooks.showServersScreen = [] {
      PanelsManager::HideAllUIPanels();
      PanelsManager::ShowUIPanel<PanelServers>();
    };
  }
  if (!hooks.showRoomsScreen) {
    hooks.showRoomsScreen = [] {
      PanelsManager::HideAllUIPanels();
      // The room list is handed this screen as its previous panel, or an empty list when no screen
      // exists.
      std::vector<PanelBase*> prevs;
      if (_current) prevs.push_back(_current);
      PanelsManager::ShowUIPanel("PanelRooms", prevs);
    };
  }
}

void PanelServers::OnRefreshClicked() {
  NetworkGlobal* global = NetworksManager::GetNetworkComponent<NetworkGlobal>();
  // Checked before the overlay goes up: without a routine to run, the overlay would be raised for
  // nothing.
  if (!global) return;
  PanelsManager::ShowUIPanel<PanelBlocking>();
  StartRoutine(global->DoRefreshServerPings());
}

// The overlay stays up when this returns, since the connection goes on in the routine; the
// hideBlocking hook is what lets the network side take it down.
void PanelServers::OnRegionClicked(NetworkRegionData* region) {
  VEAudioPlayer::PlayUIChoose();
  NetworkLobby* lobby = NetworksManager::GetNetworkComponent<NetworkLobby>();
  if (!lobby) return;
  PanelsManager::ShowUIPanel<PanelBlocking>();
  StartRoutine(lobby->DoConnectingRegion(region));
}

engine::UILabel* PanelServers::PingLabel(const NetworkRegionData* region) const {
  // Uses find instead of operator[], so asking for an unknown region returns null and adds no
  // empty entry. The two lookups below do the same.
  const auto found = _labelPings.find(region);
  return found == _labelPings.end() ? nullptr : found->second;
}

engine::UISprite* PanelServers::SignalSprite(const NetworkRegionData* region) const {
  const auto found = _spritePings.find(region);
  return found == _spritePings.end() ? nullptr : found->second;
}

engine::Widget* PanelServers::Row(const NetworkRegionData* region) const {
  const auto found = _rows.find(region);
  return found == _rows.end() ? nullptr : found->second;
}
