#include "ui/panels/PanelFilter.h"

#include "engine/ui/UIButton.h"
#include "engine/ui/UIInput.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UISprite.h"
#include "frame/sound/VEAudioPlayer.h"
#include "ui/panels/PanelRooms.h"
#include "ui/panels/PanelsManager.h"
#include "ui/panels/WidgetEx.h"

namespace {
constexpr float CONTENT_HEIGHT = 96.f;
}

void PanelFilter::DoInitPanel() {
  PanelPopup::DoInitPanel();
  SetHeaderInfo("IconFilter", "Filter");
  ResizeBodyDimension(CONTENT_HEIGHT);
  _input = WidgetEx::CreateInput(_body->transform(), _depth++,
                                 WidgetEx::ShrinkMiddle(_body, float(_body->width() - 2 * _BORDER_GAP), 64.f),
                                 "PanelStyle10Alpha");
  const float half = float(_bottom->width()) / 2.f;
  _buttonNo = WidgetEx::CreateButton(_bottom->transform(), _depth++,
                                     WidgetEx::ShrinkLeft(_bottom, 0.f, half, 0.f, 0.f));
  WidgetEx::CreateButtonIcon(_buttonNo, "IconNo");
  _buttonNo->onClick.Add([this] {
    VEAudioPlayer::PlayUIClose();
    HidePanel();
  });
  _buttonYes = WidgetEx::CreateButton(_bottom->transform(), _depth++,
                                      WidgetEx::ShrinkRight(_bottom, half, 0.f, 0.f, 0.f));
  WidgetEx::CreateButtonIcon(_buttonYes, "IconYes");
  _buttonYes->onClick.Add([this] {
    VEAudioPlayer::PlayUIClick();
    filter = _input->value();
    if (PanelRooms* rooms = PanelsManager::GetUIPanel<PanelRooms>()) {
      rooms->StartRoutine(rooms->DoRefreshRooms(filter));
    }
    HidePanel();
  });
}

void PanelFilter::DoBeforeShown() {
  PanelPopup::DoBeforeShown();
  WidgetEx::SetInputValue(_input, filter);
  _input->label()->SetSupportEncoding(true);
}
