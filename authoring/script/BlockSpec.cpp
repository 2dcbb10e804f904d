/*
 * Parses the text form of a block by peeling optional parts off its end: the upside suffix, then
 * the direction, then the variant, until only the name is left. The order matters, because each
 * part is taken to run to the end of what remains.
 */
#include "authoring/script/BlockSpec.h"

#include <cctype>
#include <charconv>

namespace {

// The whole text must be the number: "7x" stops early and is refused, as is an empty text.
bool ParseInt(std::string_view text, int& value) {
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  return !text.empty() && error == std::errc() && end == text.data() + text.size();
}

}  // namespace

std::string BlockSpec::Parse(const std::string& text, BlockSpec& spec) {
  spec = BlockSpec{};
  std::string_view rest(text);
  if (rest.ends_with("+upside")) {
    spec.upside = true;
    rest.remove_suffix(7);
  }
  if (const size_t at = rest.find('@'); at != rest.npos) {
    const std::string_view dir = rest.substr(at + 1);
    static constexpr std::string_view NAMES[4] = {"north", "east", "south", "west"};
    int found = -1;
    for (int i = 0; i < 4; ++i)
      if (dir == NAMES[i]) found = i;
    if (found < 0) return "unknown direction '" + std::string(dir) + "' (north, east, south, west)";
    spec.direction = found;
    rest = rest.substr(0, at);
  }
  if (const size_t colon = rest.find(':'); colon != rest.npos) {
    if (!ParseInt(rest.substr(colon + 1), spec.variant) || spec.variant < 0 || spec.variant > 15)
      return "variant must be 0..15 in '" + text + "'";
    rest = rest.substr(0, colon);
  }
  if (rest.empty()) return "missing block name in '" + text + "'";
  for (char c : rest)
    if (!(std::isalnum(static_cast<unsigned char>(c)) || c == '_'))
      return "bad block name '" + std::string(rest) + "'";
  // Set last, so after an error the name is still empty, though other fields may already be
  // filled.
  spec.name = std::string(rest);
  return {};
}
