#pragma once

#include <glm/glm.hpp>
#include <string>
#include <string_view>

// The colour markup of all interface text: "[RRGGBB]" (or "[RRGGBBAA]") opens a colour and "[-]"
// closes it, as in "[55FF55]text[-]".
//
// Text that comes from outside (nicknames, chat, room names, anything a peer or the user typed)
// must pass through EscapeMarkup before it is placed in markup, so that it can never open, close
// or fake a colour. The escape doubles every '[': the text renderer reads "[[" as one literal '['
// and never as the start of a tag. Escaped text thus shows exactly its original characters; a
// ']' needs no escape, since no tag can start without a '['. The renderer's rules:
//   "[["                 a literal '['
//   "[RRGGBB]", "[RRGGBBAA]"  open a colour (hex digits)
//   "[-]"                close the last colour
//   "[b]" "[/b]" "[u]" "[/u]"  bold and underline on and off
//   any other '['        a literal '['
// VisibleText applies exactly these rules and gives the characters a reader sees.
class HexColors {
 public:
  static constexpr std::string_view YELLOW = "FFFF55";
  static constexpr std::string_view GREEN = "55FF55";
  static constexpr std::string_view RED = "FF5555";
  static constexpr std::string_view CYAN = "55FFFF";
  static constexpr std::string_view ORANGE = "FFAA55";
  static constexpr std::string_view GREY = "AAAAAA";

  // "[{color}]{text}[-]", or the text unchanged when it holds both a '[' and a ']' anywhere.
  static std::string ColorText(std::string_view text, std::string_view color);
  // "[{color}]{markup}[-]" always; the caller has already made the inside safe.
  static std::string Wrap(std::string_view markup, std::string_view color);
  // RRGGBB or RRGGBBAA, optionally inside '[' and ']', as channels of byte / 255 (alpha 1 for six
  // digits); white for anything else, non-hex characters included.
  static glm::vec4 hexToColor(std::string_view hex);
  // Whether hexToColor accepts the text (six or eight hex digits, optionally bracketed).
  static bool isValideColor(std::string_view hex);
  // "RRGGBB" in upper-case hex; alpha is dropped.
  static std::string colorToHex(const glm::u8vec4& color);

  // Outside text made safe to embed in markup (see above).
  static std::string EscapeMarkup(std::string_view text);
  // The characters markup shows, tags removed and escapes resolved.
  static std::string VisibleText(std::string_view markup);
};
