/*
 * Fills the bottom bar with a single closing button, once the base initialiser has built that bar
 * and the message label.
 */
#include "ui/panels/PanelPopupOk.h"

#include "engine/ui/UIButton.h"
#include "frame/sound/VEAudioPlayer.h"
#include "ui/panels/WidgetEx.h"

void PanelPopupOk::DoInitPanel() {
  PanelPopupInformation::DoInitPanel();
  _buttonOk = WidgetEx::CreateButton(_bottom->transform(), _depth++, WidgetEx::FullRect(_bottom));
  WidgetEx::CreateButtonIcon(_buttonOk, "IconYes");
  _buttonOk->onClick.Add([this] {
    VEAudioPlayer::PlayUIClose();
    HidePanel();
  });
}
