#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Component.h"

// Timed values of the virtual axes and buttons, for driving the game without a player: one entry per
// line, "SECONDS NAME VALUE" (game time; a registered button is held while VALUE is not 0, any other
// name is an axis), blank lines and lines starting with '#' skipped. The component applies each entry
// in the first frame whose time has reached it, and writes every value that is not 0 again in each
// frame after until its next entry, since the controls' own fallback rewrites the axes every frame.
class InputScript : public engine::Component {
 public:
  struct Entry {
    double time = 0.0;
    std::string name;
    float value = 0.f;
  };

  // The entries in time order, or none with `error` saying which line is wrong and why.
  static std::optional<std::vector<Entry>> Parse(const std::string& text, std::string& error);

  void SetEntries(std::vector<Entry> entries) { _entries = std::move(entries); }
  size_t applied() const { return _next; }

 protected:
  void Update() override;

 private:
  std::vector<Entry> _entries;
  size_t _next = 0;
  std::map<std::string, float> _held;  // the names whose last value is not 0
};
