/*
 * Builds the wizard's map page, with one row for each map that MapsManager lists, and lets a touch
 * on a row store that map's name as the room default. The _status table links each map to its
 * mark; after a touch, and when the page becomes active, all marks are repainted by comparing
 * names with the stored one. The list is read only when the page is built, so later changes to it
 * add or remove no rows.
 */
#include "ui/panels/PanelCreateTab3.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/UIEventListener.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UIScrollView.h"
#include "engine/ui/UISprite.h"
#include "engine/ui/UITexture.h"
#include "frame/HexColors.h"
#include "frame/sound/VEAudioPlayer.h"
#include "ui/panels/PanelBase.h"
#include "ui/panels/PanelCreate.h"
#include "ui/panels/WidgetEx.h"
#include "world/MapsManager.h"
#include "world/WorldMapMeta.h"

using engine::Rect;

namespace {

constexpr float BOX = PanelBase::_BUTTON_WIDTH;
constexpr float GAP = PanelBase::_BORDER_GAP;

}  // namespace

void PanelCreateTab3::OnTabPageInited() {
  _view = WidgetEx::CreateScrollView(_rootWidget);
  Rect rect = WidgetEx::ShrinkTop(_rootWidget, 0.f, 0.f, ROW_HEIGHT, 0.f);
  // The map pointers are kept as keys of _status and inside the click handlers, so the map data
  // must live as long as this page.
  for (const WorldMapMeta* map : MapsManager::GetAllGameMapMetas()) {
    engine::Widget* row = WidgetEx::CreateScrollViewItem(_view, rect, _view);
    engine::Transform* t = row->transform();
    _rows.push_back(row);
    rect.y -= ROW_HEIGHT;

    engine::UISprite* pictureBox = WidgetEx::CreateSlicedSprite(
        t, _depth++, "PanelStyle4Alpha", WidgetEx::ShrinkLeft(row, 0.f, BOX, 0.f, 0.f));
    // The picture is inset by the panel border on each side, so the frame of its box stays visible
    // around it.
    WidgetEx::CreateTexture(
        t, _depth++,
        WidgetEx::InParentSpace(pictureBox, WidgetEx::ShrinkRect(pictureBox, PanelBase::_PANEL_BORDER)),
        map->icon);
    engine::UISprite* text = WidgetEx::CreateSlicedSprite(t, _depth++, "PanelStyle49Alpha",
                                                          WidgetEx::ShrinkRect(row, BOX, BOX, 0.f, 0.f));
    // In a 120 high row this leaves 120 - 64 - 12 = 44 for the name; the size line below takes the
    // bottom 46.
    const Rect nameRect = WidgetEx::InParentSpace(text, WidgetEx::ShrinkRect(text, GAP, GAP, 64.f, 12.f));
    engine::UILabel* name = WidgetEx::CreateNormalBoldLabel(t, _depth++, 38, nameRect);
    WidgetEx::AlignLeftInPlace(name);
    name->SetColor(HexColors::hexToColor("55FF55"));
    WidgetEx::SetOutsideText(name, map->name);
    const Rect sizeRect = WidgetEx::InParentSpace(text, WidgetEx::ShrinkBottom(text, GAP, GAP, 0.f, 46.f));
    engine::UILabel* description = WidgetEx::CreateNormalLabel(t, _depth++, 24, sizeRect);
    WidgetEx::AlignLeftInPlace(description);
    description->SetColor(HexColors::hexToColor("FFFF55"));
    description->SetText(map->description);
    engine::UISprite* statusBox = WidgetEx::CreateSlicedSprite(
        t, _depth++, "PanelStyle4Alpha", WidgetEx::ShrinkRight(row, BOX, 0.f, 0.f, 0.f));
    _status[map] = WidgetEx::CreateSimpleSprite(t, _depth++, "IconDisabled", 0.f,
                                                glm::vec2(statusBox->transform()->localPosition()));
    engine::UIEventListener::Get(row->sceneObject())->onClick.Add([this, map](const engine::TouchEvent&) {
      OnMapClicked(map);
    });
  }
}

// Stores the name, not the pointer, since the setting is a string. It must be stored before the
// repaint, which reads the setting again.
void PanelCreateTab3::OnMapClicked(const WorldMapMeta* map) {
  VEAudioPlayer::PlayUIChoose();
  if (PanelCreate::roomMap) PanelCreate::roomMap->Value(map->name);
  DoRefreshAllMaps();
}

// The table is ordered by pointer, not by row, which does no harm because each mark is set on its
// own. Matching is by exact name, case included.
void PanelCreateTab3::DoRefreshAllMaps() {
  const std::string stored = PanelCreate::roomMap ? PanelCreate::roomMap->Value() : std::string();
  for (auto& [map, sprite] : _status)
    sprite->SetSpriteName(map->name == stored ? "IconEnabled" : "IconDisabled");
}

void PanelCreateTab3::OnBecomeActive() {
  DoRefreshAllMaps();
  if (auto* scroll = _view->sceneObject()->GetComponent<engine::UIScrollView>()) scroll->ResetPosition();
}
