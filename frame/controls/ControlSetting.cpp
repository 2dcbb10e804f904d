/*
 * Converts a control's rectangle to and from one tab-separated preference string. Loading passes
 * through two gates, ParseBoundary for the form and IsUsable for the values, and changes the
 * boundary only after both. Saving writes the form that loading expects, so FormatBoundary and
 * ParseBoundary must change together.
 */
#include "frame/controls/ControlSetting.h"

#include <charconv>
#include <cmath>

#include "engine/storage/Prefs.h"
#include "frame/VEConfiguration.h"

namespace {

bool ParseFloat(std::string_view text, float& value) {
  if (text.empty()) return false;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // The whole field must be consumed: "12" passes, "12px" fails.
  return error == std::errc() && end == text.data() + text.size();
}

void AppendFloat(std::string& out, float value) {
  char buffer[32];
  const auto [end, error] = std::to_chars(buffer, buffer + sizeof(buffer), value);
  out.append(buffer, error == std::errc() ? end : buffer);
}

// A rectangle the layout can use: real numbers, a real size, and its centre on the virtual screen.
bool IsUsable(const engine::Rect& r) {
  // std::from_chars also accepts "inf" and "nan", so a parsed number can still be unusable here.
  if (!std::isfinite(r.x) || !std::isfinite(r.y) || !std::isfinite(r.width) || !std::isfinite(r.height))
    return false;
  if (r.width <= 0.f || r.height <= 0.f) return false;
  const engine::Rect screen = VEConfiguration::ScreenRect();
  const float cx = r.x + r.width * 0.5f, cy = r.y + r.height * 0.5f;
  // Only the centre is tested, so a control may hang partly over the screen's edge.
  return cx >= screen.x && cx <= screen.xMax() && cy >= screen.y && cy <= screen.yMax();
}

}  // namespace

std::string ControlSetting::FormatBoundary(const engine::Rect& rect) {
  std::string out;
  AppendFloat(out, rect.x);
  out += '\t';
  AppendFloat(out, rect.y);
  out += '\t';
  AppendFloat(out, rect.width);
  out += '\t';
  AppendFloat(out, rect.height);
  return out;
}

bool ControlSetting::ParseBoundary(std::string_view text, engine::Rect& rect) {
  float fields[4];
  int count = 0;
  size_t start = 0;
  while (true) {
    const size_t tab = text.find('\t', start);
    const std::string_view field =
        text.substr(start, tab == std::string_view::npos ? text.npos : tab - start);
    // The count is tested first, so a fifth field is refused before it could index past the array.
    if (count == 4 || !ParseFloat(field, fields[count])) return false;
    ++count;
    if (tab == std::string_view::npos) break;
    start = tab + 1;
  }
  if (count != 4) return false;
  rect = engine::Rect(fields[0], fields[1], fields[2], fields[3]);
  return true;
}

void ControlSetting::LoadBoundaryFromSettings() {
  const std::string stored = engine::Prefs::GetString(settingKey(), "");
  engine::Rect rect;
  if (stored.empty() || !ParseBoundary(stored, rect) || !IsUsable(rect)) return;
  boundary = rect;
}

void ControlSetting::SaveBoundaryToSettings(float centerX, float centerY, float width, float height) {
  // Centre (100, 50) with size 160 x 160 gives the corner (20, -30).
  boundary = engine::Rect(centerX - width / 2.f, centerY - height / 2.f, width, height);
  engine::Prefs::SetString(settingKey(), FormatBoundary(boundary));
}
