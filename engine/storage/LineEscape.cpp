/*
 * Turns text into a form without raw tabs or line breaks and back, so records can be split on
 * those characters before their fields are unescaped.
 */
#include "engine/storage/LineEscape.h"

namespace engine {

void LineEscape::Append(std::string& out, std::string_view text) {
  for (char c : text) {
    switch (c) {
      // Doubled so that a literal backslash followed by t does not read back as a tab.
      case '\\':
        out += "\\\\";
        break;
      case '\t':
        out += "\\t";
        break;
      case '\n':
        out += "\\n";
        break;
      case '\r':
        out += "\\r";
        break;
      default:
        out += c;
    }
  }
}

std::string LineEscape::Unescape(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (c == '\\' && i + 1 < text.size()) {
      const char next = text[i + 1];
      const char plain = next == '\\'  ? '\\'
                         : next == 't' ? '\t'
                         : next == 'n' ? '\n'
                         : next == 'r' ? '\r'
                                       : '\0';
      // A zero means no known pair: the backslash is copied as it is and the next character gets
      // its own turn. For a known pair both characters are consumed, so the four characters a\tb
      // become a, tab, b.
      if (plain != '\0') {
        out += plain;
        ++i;
        continue;
      }
    }
    out += c;
  }
  return out;
}

}  // namespace engine
