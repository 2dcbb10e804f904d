#pragma once

#include <string>
#include <string_view>

#include "frame/HexColors.h"
#include "ui/match/MsgMedia.h"

// A one-line label piece; the text is colour markup.
class MsgMediaText : public MsgMedia {
 public:
  explicit MsgMediaText(std::string text_) : text(std::move(text_)) {}
  // A piece of outside text (a nickname): escaped so it shows as typed and cannot open or close colours.
  static MsgMediaText Plain(std::string_view plain) { return MsgMediaText(HexColors::EscapeMarkup(plain)); }

  std::string text;
};
