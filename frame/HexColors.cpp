/*
 * Builds, validates and strips the bracket markup used for coloured text. Validation and
 * conversion share Unwrap and AllHex, so they agree on what a colour is, and VisibleText walks the
 * markup with TagLength deciding what to skip.
 */
#include "frame/HexColors.h"

#include <cctype>
#include <cstdio>

namespace {

std::string_view Unwrap(std::string_view hex) {
  if (hex.size() >= 2 && hex.front() == '[' && hex.back() == ']') return hex.substr(1, hex.size() - 2);
  return hex;
}

bool AllHex(std::string_view text) {
  for (char c : text)
    if (!std::isxdigit(static_cast<unsigned char>(c))) return false;
  return true;
}

int HexByte(std::string_view two) {
  // std::stoi throws when no digit can be read, so callers check the text with AllHex first.
  return std::stoi(std::string(two), nullptr, 16);
}

// Length of the tag starting at markup[at] (a '['), or 0 when none starts there.
size_t TagLength(std::string_view markup, size_t at) {
  const std::string_view rest = markup.substr(at);
  if (rest.starts_with("[-]") || rest.starts_with("[b]") || rest.starts_with("[u]")) return 3;
  if (rest.starts_with("[/b]") || rest.starts_with("[/u]")) return 4;
  for (size_t digits : {6u, 8u}) {
    // The closing bracket must come right after the digits: at index 7 for six of them, 9 for
    // eight. The size test comes first to keep that index in range.
    if (rest.size() >= digits + 2 && rest[digits + 1] == ']' && AllHex(rest.substr(1, digits)))
      return digits + 2;
  }
  return 0;
}

}  // namespace

std::string HexColors::ColorText(std::string_view text, std::string_view color) {
  if (text.find('[') != std::string_view::npos && text.find(']') != std::string_view::npos)
    return std::string(text);
  return Wrap(text, color);
}

std::string HexColors::Wrap(std::string_view markup, std::string_view color) {
  std::string colored;
  // The 5 covers the two brackets round the colour and the closing "[-]".
  colored.reserve(markup.size() + color.size() + 5);
  colored.append("[").append(color).append("]").append(markup).append("[-]");
  return colored;
}

bool HexColors::isValideColor(std::string_view hex) {
  const std::string_view digits = Unwrap(hex);
  return (digits.size() == 6 || digits.size() == 8) && AllHex(digits);
}

glm::vec4 HexColors::hexToColor(std::string_view hex) {
  if (!isValideColor(hex)) return glm::vec4(1.0f);
  const std::string_view digits = Unwrap(hex);
  const float alpha = digits.size() == 8 ? static_cast<float>(HexByte(digits.substr(6, 2))) : 255.0f;
  // "[FF5555]" gives bytes 255, 85 and 85 with alpha 255, and so (1, 1/3, 1/3, 1) after the
  // division.
  return glm::vec4(static_cast<float>(HexByte(digits.substr(0, 2))),
                   static_cast<float>(HexByte(digits.substr(2, 2))),
                   static_cast<float>(HexByte(digits.substr(4, 2))), alpha) /
         255.0f;
}

std::string HexColors::colorToHex(const glm::u8vec4& color) {
  // Six digits and the terminating null.
  char text[7];
  std::snprintf(text, sizeof text, "%02X%02X%02X", static_cast<unsigned>(color.r),
                static_cast<unsigned>(color.g), static_cast<unsigned>(color.b));
  return text;
}

std::string HexColors::EscapeMarkup(std::string_view text) {
  std::string escaped;
  escaped.reserve(text.size());
  for (char c : text) {
    escaped.push_back(c);
    if (c == '[') escaped.push_back('[');
  }
  return escaped;
}

std::string HexColors::VisibleText(std::string_view markup) {
  std::string visible;
  visible.reserve(markup.size());
  for (size_t at = 0; at < markup.size();) {
    if (markup[at] != '[') {
      visible.push_back(markup[at++]);
    } else if (at + 1 < markup.size() && markup[at + 1] == '[') {
      visible.push_back('[');
      at += 2;
    } else if (const size_t tag = TagLength(markup, at)) {
      at += tag;
    } else {
      // A '[' that starts no tag is shown as it is, and the step of one guarantees the loop moves
      // on.
      visible.push_back(markup[at++]);
    }
  }
  return visible;
}
