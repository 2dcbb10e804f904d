/*
 * Reads a timed list of input values and replays it into InputsManager as game time advances.
 * Parse returns the entries sorted, and Update depends on that order: it walks them with an index
 * that only moves forward.
 */
#include "game/InputScript.h"

#include <algorithm>
#include <cmath>
#include <sstream>

#include "engine/core/Time.h"
#include "frame/input/InputsManager.h"

std::optional<std::vector<InputScript::Entry>> InputScript::Parse(const std::string& text,
                                                                  std::string& error) {
  std::vector<Entry> entries;
  std::istringstream lines(text);
  std::string line;
  for (int number = 1; std::getline(lines, line); ++number) {
    const size_t first = line.find_first_not_of(" \t\r");
    if (first == std::string::npos || line[first] == '#') continue;
    std::istringstream fields(line);
    Entry entry;
    std::string rest;
    // A fourth field makes the line invalid, as does a negative time or a number that is not
    // finite: "1.5 Fire 1" passes, "1.5 Fire 1 2" fails the whole text.
    if (!(fields >> entry.time >> entry.name >> entry.value) || (fields >> rest) ||
        !std::isfinite(entry.time) || !std::isfinite(entry.value) || entry.time < 0.0) {
      error = "line " + std::to_string(number) + ": expected \"SECONDS NAME VALUE\"";
      return std::nullopt;
    }
    entries.push_back(entry);
  }
  // Stable, so of two entries with the same time and name the later line wins.
  std::stable_sort(entries.begin(), entries.end(),
                   [](const Entry& a, const Entry& b) { return a.time < b.time; });
  return entries;
}

void InputScript::Update() {
  const double now = engine::Time::time();
  auto apply = [](const std::string& name, float value) {
    if (InputsManager::IsButtonRegistered(name)) {
      InputsManager::SetButtonValue(name, value != 0.f);
    } else {
      if (!InputsManager::IsAxisRegistered(name)) InputsManager::RegisterAxis(name);
      InputsManager::SetAxisValue(name, value);
    }
  };
  // A loop, because one long frame can make several entries due.
  for (; _next < _entries.size() && _entries[_next].time <= now; ++_next) {
    const Entry& entry = _entries[_next];
    apply(entry.name, entry.value);
    if (entry.value != 0.f)
      _held[entry.name] = entry.value;
    else
      _held.erase(entry.name);
  }
  for (const auto& [name, value] : _held) apply(name, value);
}
