#pragma once

#include <map>
#include <vector>

#include "ui/panels/PanelTabPage.h"

namespace engine {
class Transform;
class UISprite;
class Widget;
}  // namespace engine

class WorldMapMeta;

// The wizard's map page: one row per playable map, with its picture, name and size; touching a row
// chooses the map.
class PanelCreateTab3 : public PanelTabPage {
 public:
  static constexpr float ROW_HEIGHT = 120.f;

  void OnTabPageInited() override;
  void OnBecomeActive() override;

  // Marks the row of the stored map "IconEnabled", the others "IconDisabled".
  void DoRefreshAllMaps();
  void OnMapClicked(const WorldMapMeta* map);

  const std::map<const WorldMapMeta*, engine::UISprite*>& status() const { return _status; }
  const std::vector<engine::Widget*>& rows() const { return _rows; }

 private:
  std::map<const WorldMapMeta*, engine::UISprite*> _status;
  std::vector<engine::Widget*> _rows;
  engine::Transform* _view = nullptr;
};
