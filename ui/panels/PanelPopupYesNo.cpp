#include "ui/panels/PanelPopupYesNo.h"

#include "engine/ui/UIButton.h"
#include "frame/sound/VEAudioPlayer.h"
#include "ui/panels/WidgetEx.h"

void PanelPopupYesNo::DoInitPanel() {
  PanelPopupInformation::DoInitPanel();
  const float half = float(_bottom->width()) / 2.f;
  const float height = float(_bottom->height());
  _buttonNo = WidgetEx::CreateButton(_bottom->transform(), _depth++, {-half, -height / 2.f, half, height});
  WidgetEx::CreateButtonIcon(_buttonNo, "IconNo");
  _buttonNo->onClick.Add([this] {
    VEAudioPlayer::PlayUIClose();
    HidePanel();
  });
  _buttonYes = WidgetEx::CreateButton(_bottom->transform(), _depth++, {0.f, -height / 2.f, half, height});
  WidgetEx::CreateButtonIcon(_buttonYes, "IconYes");
  _buttonYes->onClick.Add([this] {
    VEAudioPlayer::PlayUIClick();
    // A copy: the action may replace OnButtonYes (opening another confirmation).
    if (auto action = OnButtonYes) action();
    HidePanel();
  });
}
