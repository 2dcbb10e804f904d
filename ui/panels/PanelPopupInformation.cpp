#include "ui/panels/PanelPopupInformation.h"

#include "engine/ui/UILabel.h"
#include "engine/ui/UISprite.h"
#include "frame/HexColors.h"
#include "ui/panels/WidgetEx.h"

void PanelPopupInformation::DoInitPanel() {
  PanelPopup::DoInitPanel();
  SetHeaderInfo("IconWarning", HEADER_TITLE);
  _bodyLabel =
      WidgetEx::CreateNormalLabel(_body->transform(), _depth++, 28, WidgetEx::ShrinkRect(_body, _BORDER_GAP));
}

void PanelPopupInformation::DoBeforeShown() {
  PanelPopup::DoBeforeShown();
  _bodyLabel->SetText(MessageText(parameters));
}

std::string PanelPopupInformation::MessageText(const std::vector<std::string>& parameters) {
  const std::string text = parameters.empty() ? EMPTY_MESSAGE : parameters[0];
  return HexColors::ColorText(text, HexColors::YELLOW);
}

std::string PanelPopupInformation::FormatMessage(std::string_view format, std::string_view outside) {
  std::string message(format);
  if (const auto at = message.find("{0}"); at != std::string::npos)
    message.replace(at, 3, HexColors::EscapeMarkup(outside));
  // Coloured here, from the format alone: the escaped brackets of the outside text would otherwise make
  // the message look as if it carried markup of its own, and it would stay white.
  const bool ownMarkup =
      format.find('[') != std::string_view::npos && format.find(']') != std::string_view::npos;
  if (ownMarkup) return message;
  return HexColors::Wrap(message, HexColors::YELLOW);
}
