/*
 * Prepares both parts of a text line when it is created, so drawing only joins them. Markup goes
 * through the public constructors, plain outside text through FromPlain.
 */
#include "ui/match/MsgDataNormal.h"

#include "frame/HexColors.h"

namespace {

std::string Colored(std::string_view markup, std::string_view color) {
  return HexColors::Wrap(markup, color);
}

}  // namespace

MsgDataNormal::MsgDataNormal(std::string_view message_, MsgFilter filter_)
    : MsgDataNormal(std::string_view(), message_, filter_) {}

MsgDataNormal::MsgDataNormal(std::string_view sender_, std::string_view message_, MsgFilter filter_)
    : MsgData(filter_),
      sender(sender_.empty() ? std::string(SYSTEM_SENDER) : HexColors::ColorText(sender_, SENDER_COLOR)),
      message(HexColors::ColorText(message_, MESSAGE_COLOR)) {}

MsgDataNormal MsgDataNormal::FromPlain(std::string_view sender_, std::string_view message_,
                                       MsgFilter filter_) {
  // Escaped text may hold brackets, so it is coloured directly rather than through ColorText, which
  // would leave such text uncoloured.
  std::string shownSender =
      sender_.empty() ? std::string(SYSTEM_SENDER) : Colored(HexColors::EscapeMarkup(sender_), SENDER_COLOR);
  // The private constructor, told apart by its filter coming first, stores both strings as they
  // are; the public ones would run them through ColorText again.
  return MsgDataNormal(filter_, std::move(shownSender),
                       Colored(HexColors::EscapeMarkup(message_), MESSAGE_COLOR));
}

void MsgDataNormal::Renderer(MsgRow& row) const {
  row.SetMessage(text());
}
