#pragma once

#include "ui/panels/PanelPopup.h"

// A popup with a one-message body: parameters[0], in yellow unless it carries its own colour markup.
// Callers that put outside text (names, room names) into the message escape it first
// (HexColors::EscapeMarkup) or use FormatMessage.
class PanelPopupInformation : public PanelPopup {
 public:
  static constexpr const char* EMPTY_MESSAGE = "Empty information";
  static constexpr const char* HEADER_TITLE = "Waring";

  void DoInitPanel() override;
  void DoBeforeShown() override;

  // The message shown for these parameters.
  static std::string MessageText(const std::vector<std::string>& parameters);
  // A message from a format with one "{0}", the outside text escaped into it.
  static std::string FormatMessage(std::string_view format, std::string_view outside);

  engine::UILabel* bodyLabel() const { return _bodyLabel; }

 protected:
  engine::UILabel* _bodyLabel = nullptr;
};
