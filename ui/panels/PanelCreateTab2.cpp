/*
 * Builds the wizard's mode page from a small table and lets a touch on a row store that mode as
 * the room default. The rows are built once, and each table entry keeps the status sprite of its
 * row. A touch writes PanelCreate::roomMode and then repaints every mark from the stored value, so
 * the marks follow the setting and not the touch itself. Becoming active repaints them as well and
 * scrolls back to the start.
 */
#include "ui/panels/PanelCreateTab2.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/UIEventListener.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UIScrollView.h"
#include "engine/ui/UISprite.h"
#include "frame/HexColors.h"
#include "frame/sound/VEAudioPlayer.h"
#include "ui/panels/PanelBase.h"
#include "ui/panels/PanelCreate.h"
#include "ui/panels/WidgetEx.h"

using engine::Rect;

namespace {

constexpr float BOX = PanelBase::_BUTTON_WIDTH;
constexpr float GAP = PanelBase::_BORDER_GAP;

}  // namespace

void PanelCreateTab2::OnTabPageInited() {
  // The status pointers start as null and are filled in by the loop below. The kill counts in the
  // descriptions are only display text. Colour tags nest: the [-] after 60 ends the inner colour
  // and returns to the outer one.
  _modes = {
      {GameMode::Team, "Team Mode", "IconMode1",
       "[FFFF55]All players divided into Tavors and Skells. The first team kills [55FFFF]60[-] enemies "
       "win.[-]",
       nullptr},
      {GameMode::Knife, "Knife Mode", "IconMode2",
       "[FFFF55]All players divided into Tavors and Skells. The first team kills [55FFFF]40[-] enemies "
       "win. Only [55FFFF]knife[-] can be used.[-]",
       nullptr},
      {GameMode::Flag, "Capture Flag Mode", "IconMode3",
       "[FFFF55]All players divided into Tavors and Skells. Try to get enemy's flag, and take it to your "
       "[55FFFF]base[-].[-]",
       nullptr},
  };
  _view = WidgetEx::CreateScrollView(_rootWidget);
  Rect rect = WidgetEx::ShrinkTop(_rootWidget, 0.f, 0.f, ROW_HEIGHT, 0.f);
  for (GameModeInstance& mode : _modes) {
    engine::Widget* row = WidgetEx::CreateScrollViewItem(_view, rect, _view);
    engine::Transform* t = row->transform();
    _rows.push_back(row);
    // Each row sits one row height below the last: the second is 140 lower than the first, the
    // third 280.
    rect.y -= ROW_HEIGHT;

    engine::UISprite* iconBox = WidgetEx::CreateSlicedSprite(t, _depth++, "PanelStyle4Alpha",
                                                             WidgetEx::ShrinkLeft(row, 0.f, BOX, 0.f, 0.f));
    // Icon and box share the row as parent, so the box's local position centres the icon on it.
    WidgetEx::CreateSimpleSprite(t, _depth++, mode.sprite, 0.f,
                                 glm::vec2(iconBox->transform()->localPosition()));
    engine::UISprite* text = WidgetEx::CreateSlicedSprite(t, _depth++, "PanelStyle41Alpha",
                                                          WidgetEx::ShrinkRect(row, BOX, BOX, 0.f, 0.f));
    // The strip is measured on the text box, but the label is a child of the row, so the rectangle
    // has to be converted to the row's space.
    const Rect nameRect = WidgetEx::InParentSpace(text, WidgetEx::ShrinkTop(text, GAP, GAP, 60.f, 0.f));
    engine::UILabel* name = WidgetEx::CreateNormalBoldLabel(t, _depth++, 38, nameRect);
    WidgetEx::AlignLeftInPlace(name);
    name->SetColor(HexColors::hexToColor("55FF55"));
    name->SetText(mode.name);
    // In a 140 high row the margins are 4 and 140 - 72 = 68, which leaves 68 for the description,
    // clear of the 60 high name strip.
    const Rect textRect = WidgetEx::InParentSpace(
        text, WidgetEx::ShrinkRect(text, GAP, GAP, 4.f, float(text->height()) - 72.f));
    engine::UILabel* description = WidgetEx::CreateNormalLabel(t, _depth++, 24, textRect);
    WidgetEx::AlignLeftInPlace(description);
    description->SetSpacing(0.f, 4.f);
    description->SetText(mode.description);
    engine::UISprite* statusBox = WidgetEx::CreateSlicedSprite(
        t, _depth++, "PanelStyle4Alpha", WidgetEx::ShrinkRight(row, BOX, 0.f, 0.f, 0.f));
    mode.status = WidgetEx::CreateSimpleSprite(t, _depth++, "IconDisabled", 0.f,
                                               glm::vec2(statusBox->transform()->localPosition()));
    // The handler outlives the loop, so it captures a copy of the mode and not the loop's
    // reference.
    const GameMode value = mode.mode;
    engine::UIEventListener::Get(row->sceneObject())->onClick.Add([this, value](const engine::TouchEvent&) {
      OnModeClicked(value);
    });
  }
}

void PanelCreateTab2::OnModeClicked(GameMode mode) {
  VEAudioPlayer::PlayUIChoose();
  if (PanelCreate::roomMode) PanelCreate::roomMode->Value(static_cast<int>(mode));
  DoRefreshAllModes();
}

// Goes through StoredMode and not the raw number, so an unknown stored number marks the Team row.
void PanelCreateTab2::DoRefreshAllModes() {
  const GameMode stored = PanelCreate::StoredMode();
  for (GameModeInstance& mode : _modes)
    if (mode.status) mode.status->SetSpriteName(mode.mode == stored ? "IconEnabled" : "IconDisabled");
}

void PanelCreateTab2::OnBecomeActive() {
  DoRefreshAllModes();
  if (auto* scroll = _view->sceneObject()->GetComponent<engine::UIScrollView>()) scroll->ResetPosition();
}
