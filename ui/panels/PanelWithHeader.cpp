/*
 * Builds the header band with its two buttons and title, then lets a screen fill them in through
 * SetHeaderPanel. DoInitPanel has to come first, because SetHeaderPanel uses the widgets it
 * creates.
 */
#include "ui/panels/PanelWithHeader.h"

#include "engine/ui/UIButton.h"
#include "engine/ui/UILabel.h"
#include "frame/sound/VEAudioPlayer.h"
#include "ui/panels/WidgetEx.h"

void PanelWithHeader::DoInitPanel() {
  PanelBase::DoInitPanel();
  // Derived screens go on counting from this value, so they must call this method before creating
  // their own widgets.
  _depth = 2;
  _widgetHeader =
      WidgetEx::CreateWidget(_root, _depth++, WidgetEx::ShrinkTop(_rootWidget, 0, 0, _HEADER_HEIGHT, 0));
  _spriteBg = WidgetEx::CreateSlicedSprite(_widgetHeader->transform(), _depth++, "PanelHeader",
                                           WidgetEx::FullRect(_widgetHeader));
  // The band's lowest 4 units stay free under both buttons.
  _buttonPrev = WidgetEx::CreateButton(
      _widgetHeader->transform(), _depth++,
      WidgetEx::ShrinkLeft(_widgetHeader, 0, _BUTTON_WIDTH, _PANEL_BORDER, 0), "PanelStyle7", "PanelStyle8");
  _buttonNext = WidgetEx::CreateButton(
      _widgetHeader->transform(), _depth++,
      WidgetEx::ShrinkRight(_widgetHeader, _BUTTON_WIDTH, 0, _PANEL_BORDER, 0), "PanelStyle7", "PanelStyle8");
  _labelHeader = WidgetEx::CreateTitleLabel(_widgetHeader, _depth++);
}

void PanelWithHeader::SetHeaderPanel(const std::string& title, std::function<void()> onPrev,
                                     const std::string& iconNext, std::function<void()> onNext) {
  _labelHeader->SetText(title);
  WidgetEx::CreateButtonIcon(_buttonPrev, "IconReturn");
  _buttonPrev->onClick.Add([this, onPrev] {
    VEAudioPlayer::PlayUIClose();
    // onPrev runs before the previous panels return, so whatever it applies directly is done by
    // then.
    if (onPrev) onPrev();
    ShowPrevPanels();
  });
  // An onNext passed with an empty icon is dropped.
  if (iconNext.empty()) return;
  WidgetEx::CreateButtonIcon(_buttonNext, iconNext);
  _buttonNext->onClick.Add([onNext] {
    VEAudioPlayer::PlayUIClick();
    if (onNext) onNext();
  });
}
