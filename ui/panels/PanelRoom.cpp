/*
 * Builds the widgets of one room row and fills them from a room's data. InitPanelRoom must run
 * first and once, since SetAttachedRoomData writes straight to the widgets it creates; after that
 * the same row can be pointed at one room after another. The attached data is kept as a copy in
 * the row, and the two static helpers derive the status box's text and sprite from it.
 */
#include "ui/panels/PanelRoom.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UISprite.h"
#include "engine/ui/UITexture.h"
#include "frame/HexColors.h"
#include "ui/panels/PanelBase.h"
#include "ui/panels/WidgetEx.h"
#include "world/MapsManager.h"
#include "world/WorldMapMeta.h"

using engine::Rect;

namespace {

// The rect is applied after the pivot has changed, even though the label was created with the same
// rect, so its final placement is made with the left pivot in force.
void AlignLeft(engine::UILabel* label, const Rect& rect) {
  label->SetPivot(engine::Pivot::Left);
  label->SetAlignment(engine::UILabel::Alignment::Left);
  WidgetEx::SetWidgetRect(label, rect);
}

// A rect given in `w`'s own space, moved into its parent's.
Rect InParent(const engine::Widget* w, Rect r) {
  const glm::vec3 at = w->transform()->localPosition();
  r.x += at.x;
  r.y += at.y;
  return r;
}

}  // namespace

// Lays the row out as a picture box on the left, a status box on the right, each _BUTTON_WIDTH
// wide, and a middle part between them. The depths used run from d + 1 to d + 13, so whoever
// stacks rows must reserve 14 levels for each, the row's own included.
void PanelRoom::InitPanelRoom() {
  auto* row = sceneObject()->GetComponent<engine::Widget>();
  engine::Transform* t = &sceneObject()->transform();
  const int d = row->depth();
  const float border = PanelBase::_PANEL_BORDER;
  const float width = PanelBase::_BUTTON_WIDTH;

  engine::UISprite* pictureBox =
      WidgetEx::CreateSlicedSprite(t, d + 1, "PanelStyle4", WidgetEx::ShrinkLeft(row, 0.f, width, 0.f, 0.f));
  _icon = WidgetEx::CreateTexture(t, d + 2, InParent(pictureBox, WidgetEx::ShrinkRect(pictureBox, border)));
  engine::UISprite* middle = WidgetEx::CreateSlicedSprite(t, d + 3, "PanelStyle49Alpha",
                                                          WidgetEx::ShrinkRect(row, width, width, 0.f, 0.f));
  const float gap = PanelBase::_BORDER_GAP;
  const Rect nameRect =
      InParent(middle, WidgetEx::ShrinkTop(middle, gap, gap, 0.6f * float(pictureBox->height()), 0.f));
  _labelName = WidgetEx::CreateBoldLabel(t, d + 4, 28, nameRect);
  _labelName->SetMaxLineCount(1);
  AlignLeft(_labelName, nameRect);

  engine::Widget* strip =
      WidgetEx::CreateWidget(t, d + 5, InParent(middle, WidgetEx::ShrinkBottom(middle, gap, gap, 7.f, 42.f)));
  engine::Transform* s = strip->transform();
  const float h = float(strip->height());
  const float left = -float(strip->width()) / 2.f;
  // Turns distances from the strip's left edge into a rect around its centre. For a strip 600
  // wide, part(104, 134) starts at -300 + 104 = -196 and is 30 wide.
  auto part = [&](float from, float to) { return Rect{left + from, -h / 2.f, to - from, h}; };
  _spriteMode = WidgetEx::CreateSimpleSprite(s, d + 6, "IconMode1Small");
  WidgetEx::SetWidgetRect(_spriteMode, part(0.f, 94.f));
  engine::UISprite* timeIcon = WidgetEx::CreateSimpleSprite(s, d + 7, "IconTime");
  WidgetEx::SetWidgetRect(timeIcon, part(104.f, 134.f));
  _labelTime = WidgetEx::CreateNormalLabel(s, d + 8, 24, part(144.f, 246.f));
  AlignLeft(_labelTime, part(144.f, 246.f));
  _labelTime->SetColor(HexColors::hexToColor(HexColors::GREEN));
  engine::UISprite* playerIcon = WidgetEx::CreateSimpleSprite(s, d + 9, "IconPlayer");
  WidgetEx::SetWidgetRect(playerIcon, part(266.f, 296.f));
  // The creator takes whatever width remains after the fixed columns, so this is the part that
  // shrinks on a narrow row; hence the single line and the clamped overflow.
  const Rect creatorRect = part(306.f, float(strip->width()));
  _labelCreator = WidgetEx::CreateLabel(s, d + 10, 24, creatorRect);
  _labelCreator->SetMaxLineCount(1);
  _labelCreator->SetOverflow(engine::UILabel::Overflow::ClampContent);
  AlignLeft(_labelCreator, creatorRect);

  engine::UISprite* statusBox = WidgetEx::CreateSlicedSprite(
      t, d + 11, "PanelStyle4Alpha", WidgetEx::ShrinkRight(row, width, 0.f, 0.f, 0.f));
  const glm::vec3 boxAt = statusBox->transform()->localPosition();
  // The icon is a child of the row, not of the box, so it is placed from the box's position, 20
  // above its centre to leave space for the count below.
  _spriteStatus = WidgetEx::CreateSimpleSprite(t, d + 12, "IconEnabled", 0.f, {boxAt.x, boxAt.y + 20.f});
  _labelStatus = WidgetEx::CreateNormalLabel(
      t, d + 13, 26,
      InParent(statusBox, WidgetEx::ShrinkBottom(statusBox, 0.f, 0.f, 0.f, 0.4f * ROW_HEIGHT)));
}

std::string PanelRoom::StatusText(int playersCount, int capacity) {
  // 3 of 8 players gives "[FFFF55]3 / 8", while 8 of 8 gives "[AAAAAA]8 / 8"; a count above the
  // capacity also counts as full.
  return std::string(playersCount < capacity ? "[FFFF55]" : "[AAAAAA]") + std::to_string(playersCount) +
         " / " + std::to_string(capacity);
}

std::string PanelRoom::StatusSprite(const NetworkRoomData& room) {
  // The password is tested first, so a full room with a password still shows the lock, and only
  // the grey count tells that it is full.
  if (room.hasPassword()) return "IconLock";
  return room.playersCount < room.capacity ? "IconEnabled" : "IconDisabled";
}

void PanelRoom::SetAttachedRoomData(const NetworkRoomData& shown) {
  // The copy is kept because PanelRooms reads it back from the row when the row is tapped.
  room = shown;
  if (const WorldMapMeta* meta = MapsManager::GetGameMapMeta(room.map); meta && meta->icon) {
    _icon->SetTexture(meta->icon);
  }
  WidgetEx::SetOutsideText(_labelName, room.name, HexColors::YELLOW);
  switch (room.mode) {
    case GameMode::Team:
      _spriteMode->SetSpriteName("IconMode1Small");
      break;
    case GameMode::Knife:
      _spriteMode->SetSpriteName("IconMode2Small");
      break;
    case GameMode::Flag:
      _spriteMode->SetSpriteName("IconMode3Small");
      break;
  }
  _labelTime->SetText(std::to_string(room.time) + " mins");
  WidgetEx::SetOutsideText(_labelCreator, room.creator, HexColors::YELLOW);
  _spriteStatus->SetSpriteName(StatusSprite(room));
  _labelStatus->SetText(StatusText(room.playersCount, room.capacity));
}
