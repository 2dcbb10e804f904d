#pragma once

#include <map>
#include <string>

#include "engine/geometry/Rect.h"
#include "ui/panels/PanelWithHeader.h"

namespace engine {
class UIButton;
class UILabel;
class UISprite;
}  // namespace engine

class NetworkRegionData;

// The region picker of the rooms service: one row per valid region with its flag, name, last measured
// ping and signal sprite. A row connects to its region behind the blocking overlay; the header's right
// button measures every region's ping again.
class PanelServers : public PanelWithHeader {
 public:
  static constexpr int PING_LIMIT = 700;  // pings from here up, and negative ones, show "N/A"

  ~PanelServers() override;

  void DoInitPanel() override;
  void DoBeforeShown() override;

  // Redraws one row's ping label and signal sprite from the region's stored ping; nothing for a region
  // without a row.
  void RefreshRegionPing(const NetworkRegionData& region);
  static std::string PingText(int ping);

  // Plugs the screen into the network side: its rows follow the ping refresh, and the connect routine
  // reaches the overlay, the popup, the error sound and the room list. Hooks set by others are kept,
  // except the ping row hook, which is this screen's own.
  void DoPlugNetworkHooks();

  // Touch handlers.
  void OnRefreshClicked();
  void OnRegionClicked(NetworkRegionData* region);

  engine::UIButton* backButton() const { return _backButton; }
  engine::UIButton* refreshButton() const { return _refreshButton; }
  engine::UILabel* PingLabel(const NetworkRegionData* region) const;
  engine::UISprite* SignalSprite(const NetworkRegionData* region) const;
  engine::Widget* Row(const NetworkRegionData* region) const;

 private:
  void DoCreateRow(engine::Transform* view, NetworkRegionData* region, const engine::Rect& rect);

  // The built screen the network hooks reach; the hooks outlive any one screen object.
  static inline PanelServers* _current = nullptr;

  std::map<const NetworkRegionData*, engine::UILabel*> _labelPings;
  std::map<const NetworkRegionData*, engine::UISprite*> _spritePings;
  std::map<const NetworkRegionData*, engine::Widget*> _rows;
  engine::UIButton* _backButton = nullptr;
  engine::UIButton* _refreshButton = nullptr;
};
