#pragma once

#include <string>
#include <string_view>

namespace engine {

// Escapes text for line-and-tab separated records: backslash, tab, line feed and carriage return
// become \\, \t, \n and \r. Unescaping keeps any other backslash as it is, so text written before
// escaping existed (which holds no such pairs) reads back unchanged.
class LineEscape {
 public:
  static void Append(std::string& out, std::string_view text);
  static std::string Unescape(std::string_view text);
};

}  // namespace engine
