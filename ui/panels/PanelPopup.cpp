/*
 * Lays out the frame that the concrete popups fill. DoInitPanel creates mask, body, header and
 * bottom bar in rising depth; derived panels call it first, then set the header, resize the body
 * and add their content and buttons. Showing hides the avatar previews and disabling restores
 * them, so overrides of those two methods have to call the ones here.
 */
#include "ui/panels/PanelPopup.h"

#include "engine/core/Transform.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UISprite.h"
#include "frame/HexColors.h"
#include "frame/VEConfiguration.h"
#include "frame/sound/VEAudioPlayer.h"
#include "ui/panels/WidgetEx.h"

void PanelPopup::DoInitPanel() {
  PanelBase::DoInitPanel();
  const engine::Rect screen = VEConfiguration::ScreenRect();
  const float w = screen.width;
  _spriteMask = WidgetEx::CreateSlicedSprite(_root, _depth++, "SquarBlack", screen);
  _spriteMask->SetAlpha(0.7f);
  _body = WidgetEx::CreateSlicedSprite(_root, _depth++, "PanelStyle16",
                                       {-w / 2.f, -BODY_HEIGHT / 2.f, w, BODY_HEIGHT});
  // The header spans 70 to 142 in height and so overlaps the body's top edge at 71 by one; the
  // bottom bar mirrors it.
  _header =
      WidgetEx::CreateWidget(_root, _depth++, {-w / 2.f, 106.f - HEADER_HEIGHT / 2.f, w, HEADER_HEIGHT});
  WidgetEx::CreateSlicedSprite(_header->transform(), _depth++, "PanelStyle4", WidgetEx::FullRect(_header));
  _headerSprite = WidgetEx::CreateSimpleSprite(_header->transform(), _depth++, "IconWarning", 0.f,
                                               {HEADER_HEIGHT / 2.f - w / 2.f, 0.f});
  // Keeps the title clear of the square at the left end, where the icon is centred.
  const float inset = HEADER_HEIGHT + _BORDER_GAP;
  _headerLabel = WidgetEx::CreateNormalBoldLabel(_header->transform(), _depth++, 34,
                                                 WidgetEx::ShrinkRect(_header, inset, 0.f, 0.f, 0.f));
  _headerLabel->SetAlignment(engine::UILabel::Alignment::Left);
  _headerLabel->SetPivot(engine::Pivot::Left);
  // Set once more after the pivot change, so that the final placement is worked out with the left
  // pivot.
  _headerLabel->SetRect(WidgetEx::ShrinkRect(_header, inset, 0.f, 0.f, 0.f));
  _headerLabel->SetColor(HexColors::hexToColor(HexColors::GREEN));
  _bottom =
      WidgetEx::CreateWidget(_root, _depth++, {-w / 2.f, -106.f - HEADER_HEIGHT / 2.f, w, HEADER_HEIGHT});
}

void PanelPopup::DoBeforeShown() {
  HidePreviewModels();
}

void PanelPopup::DoWhenDisable() {
  RestorePreviewModels();
}

void PanelPopup::SetHeaderInfo(const std::string& icon, const std::string& title) {
  _headerLabel->SetText(title);
  _headerSprite->SetSpriteName(icon);
  // Sized after the name is set, so the new icon is the one measured; the target is 51.84.
  WidgetEx::ResizeSimpleSprite(_headerSprite, HEADER_HEIGHT * 0.72f);
}

void PanelPopup::ResizeBodyDimension(float height) {
  const float h = std::max(height, MIN_BODY_HEIGHT);
  // Distance from the popup's middle to the centre of either bar. A height of 200 gives 136, so
  // the header starts at 100, the body's edge; a height of 96 is first raised to 120 and gives 96.
  const float bar = h / 2.f + HEADER_HEIGHT / 2.f;
  glm::vec3 at = _header->transform()->localPosition();
  _header->transform()->SetLocalPosition({at.x, bar, at.z});
  at = _bottom->transform()->localPosition();
  _bottom->transform()->SetLocalPosition({at.x, -bar, at.z});
  const float bodyWidth = float(_body->width());
  // The body is drawn 2 higher and 2 lower than asked, so it reaches under both bars and no gap
  // shows at the seams.
  _body->SetRect({-bodyWidth / 2.f, -h / 2.f - 2.f, bodyWidth, h + 4.f});
}

void PanelPopup::CreateNoYesButtons(engine::UIButton*& no, engine::UIButton*& yes,
                                    std::function<void()> onYes) {
  const float half = float(_bottom->width()) / 2.f;
  no = WidgetEx::CreateButton(_bottom->transform(), _depth++,
                              WidgetEx::ShrinkLeft(_bottom, 0.f, half, 0.f, 0.f));
  WidgetEx::CreateButtonIcon(no, "IconNo");
  no->onClick.Add([this] {
    VEAudioPlayer::PlayUIClose();
    HidePanel();
  });
  yes = WidgetEx::CreateButton(_bottom->transform(), _depth++,
                               WidgetEx::ShrinkRight(_bottom, half, 0.f, 0.f, 0.f));
  WidgetEx::CreateButtonIcon(yes, "IconYes");
  // The handler owns the moved action and calls it unchecked: an empty std::function would throw
  // here, so callers must pass a real one.
  yes->onClick.Add([onYes = std::move(onYes)] {
    VEAudioPlayer::PlayUIClick();
    onYes();
  });
}
