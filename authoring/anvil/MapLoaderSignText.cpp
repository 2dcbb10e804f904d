/*
 * Turns a stored sign line into colour markup by way of code points: the bytes are decoded, the
 * outer quotes dropped, each section sign and the letter after it replaced by a tag, and the rest
 * encoded back to UTF-8. Working on code points keeps a multi-byte character whole when quotes and
 * code letters are skipped. No state is kept between calls.
 */
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "authoring/anvil/MapLoader.h"

namespace {

constexpr char32_t SECTION_SIGN = 0xA7;
constexpr char32_t REPLACEMENT = 0xFFFD;

// Code points of stored text. Tolerant: a byte that starts no valid sequence becomes U+FFFD, and the
// two-byte null of the stored form decodes like any other two-byte sequence.
std::vector<char32_t> Decode(std::string_view text) {
  std::vector<char32_t> out;
  size_t i = 0;
  while (i < text.size()) {
    const auto lead = static_cast<uint8_t>(text[i]);
    const int extra = lead < 0x80           ? 0
                      : (lead >> 5) == 0x6  ? 1
                      : (lead >> 4) == 0xE  ? 2
                      : (lead >> 3) == 0x1E ? 3
                                            : -1;
    if (extra < 0 || i + static_cast<size_t>(extra) >= text.size()) {
      out.push_back(REPLACEMENT);
      ++i;
      continue;
    }
    // The mask keeps the payload bits of the lead byte: 0x1F, 0x0F or 0x07 for one, two or three
    // bytes to follow. C2 A7 starts as 0x02 and becomes 0x02 << 6 | 0x27 = 0xA7.
    char32_t cp = extra == 0 ? lead : lead & (0x3F >> extra);
    bool ok = true;
    for (int k = 1; k <= extra; ++k) {
      const auto next = static_cast<uint8_t>(text[i + static_cast<size_t>(k)]);
      ok = ok && (next & 0xC0) == 0x80;
      cp = cp << 6 | (next & 0x3F);
    }
    // Only the lead byte is given up, so the byte that broke the sequence is read again as a
    // possible lead.
    if (!ok) {
      out.push_back(REPLACEMENT);
      ++i;
      continue;
    }
    out.push_back(cp);
    i += static_cast<size_t>(extra) + 1;
  }
  return out;
}

void Encode(std::string& out, char32_t cp) {
  if (cp < 0x80) {
    out += static_cast<char>(cp);
  } else if (cp < 0x800) {
    out += static_cast<char>(0xC0 | (cp >> 6));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else if (cp < 0x10000) {
    out += static_cast<char>(0xE0 | (cp >> 12));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (cp >> 18));
    out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  }
}

// The markup tag of a formatting code; colours set isColour. Lower-case letters only.
const char* Tag(char32_t code, bool& isColour) {
  static constexpr const char* COLOURS[16] = {
      "[000000]", "[0000AA]", "[00AA00]", "[00AAAA]", "[AA0000]", "[AA00AA]", "[FFAA00]", "[AAAAAA]",
      "[555555]", "[5555FF]", "[55FF55]", "[55FFFF]", "[FF5555]", "[FF55FF]", "[FFFF55]", "[FFFFFF]"};
  isColour = true;
  if (code >= '0' && code <= '9') return COLOURS[code - '0'];
  if (code >= 'a' && code <= 'f') return COLOURS[10 + (code - 'a')];
  isColour = false;
  switch (code) {
    case 'l':
      return "[b]";
    case 'm':
      return "[s]";
    case 'n':
      return "[u]";
    case 'o':
      return "[i]";
    default:
      return nullptr;
  }
}

}  // namespace

std::string MapLoader::HandleSignText(std::string_view rawText) {
  const std::vector<char32_t> all = Decode(rawText);
  // Without both quotes there is no text.
  if (all.size() < 2) return {};
  const std::vector<char32_t> chars(all.begin() + 1, all.end() - 1);
  if (chars.empty() || chars == std::vector<char32_t>{'n', 'u', 'l', 'l'}) return {};

  std::string out;
  bool colour = false;
  size_t i = 0;
  // Stops one short so that chars[i + 1] exists. The last code point is written after the loop,
  // unless it was a code letter already skipped. An unknown code gives no tag, yet its letter is
  // dropped too.
  for (; i + 1 < chars.size(); ++i) {
    if (chars[i] != SECTION_SIGN) {
      Encode(out, chars[i]);
      continue;
    }
    bool isColour = false;
    if (const char* tag = Tag(chars[i + 1], isColour)) out += tag;
    colour = colour || isColour;
    ++i;  // the code letter
  }
  if (i < chars.size()) Encode(out, chars[i]);
  // A colour anywhere in the line suppresses the default black: section sign, 4, H, i gives
  // [AA0000]Hi, while plain Hi gives [000000]Hi.
  return colour ? out : "[000000]" + out;
}
