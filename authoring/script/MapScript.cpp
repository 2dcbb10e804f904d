/*
 * Runs a map script in two stages: the source is split into numbered lines of words and nested
 * into a statement tree, then a runner walks the tree and changes the caller's world directly.
 * Every error found in the script is thrown as a failure with its line and turned into the
 * returned message at the top. A failure does not undo the cells already written. Outside a
 * prefab, writes go straight to the world; inside one they are recorded into a stamp, which is
 * turned and pasted as a whole. A running count of work steps bounds the total cost.
 */
#include "authoring/script/MapScript.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <exception>
#include <map>
#include <set>
#include <sstream>
#include <unordered_map>
#include <vector>

namespace {

// The words are never empty, since blank lines are dropped before parsing, so words[0] is the
// verb.
struct Statement {
  int line;
  std::vector<std::string> words;
  std::vector<Statement> body;  // for prefab and repeat
};

// Not a std::exception, so it passes by the handlers for world errors and is caught only in
// MapScript::Run.
struct Failure {
  int line;
  std::string message;
};

// Script coordinates are computed in 64 bits: numbers are bounded, and so are nesting and repeat
// counts, so no sum of offsets comes near the limits; a point is narrowed only after its range check.
struct Point {
  int64_t x = 0, y = 0, z = 0;
  Point operator+(const Point& o) const { return {x + o.x, y + o.y, z + o.z}; }
  Point operator-(const Point& o) const { return {x - o.x, y - o.y, z - o.z}; }
  Vector3i Narrow() const { return {int(x), int(y), int(z)}; }
};

std::string Text(const Point& p) {
  // Appended piece by piece: GCC 12 warns falsely (-Wrestrict) on a literal + a temporary string.
  std::string text = "(";
  text.append(std::to_string(p.x)).append(", ").append(std::to_string(p.y)).append(", ");
  text.append(std::to_string(p.z)).append(")");
  return text;
}

// A '#' starts a comment even in the middle of a word: "stone#old" leaves "stone". Without one,
// find returns npos and the whole line is kept.
std::vector<std::string> Split(const std::string& text) {
  std::vector<std::string> words;
  std::istringstream in(text.substr(0, text.find('#')));
  std::string word;
  while (in >> word) words.push_back(word);
  return words;
}

using Lines = std::vector<std::pair<int, std::vector<std::string>>>;

// Lines to statements, with the bodies of "prefab" and "repeat" nested up to their "end".
std::vector<Statement> ParseBlock(const Lines& lines, size_t& at, int depth, int openedAt) {
  std::vector<Statement> out;
  // The position is shared by all levels of the recursion: a nested call leaves it just past its
  // own "end", where the outer block carries on.
  while (at < lines.size()) {
    const auto& [line, words] = lines[at++];
    if (words[0] == "end") {
      if (depth == 0) throw Failure{line, "'end' without 'prefab' or 'repeat'"};
      return out;
    }
    Statement statement{line, words, {}};
    if (words[0] == "prefab" || words[0] == "repeat") {
      if (depth >= MapScript::MAX_NESTING)
        throw Failure{line, "blocks nest deeper than " + std::to_string(MapScript::MAX_NESTING)};
      statement.body = ParseBlock(lines, at, depth + 1, line);
    }
    out.push_back(std::move(statement));
  }
  // The lines ran out inside a block, so the opening line is blamed rather than the last one.
  if (depth > 0) throw Failure{openedAt, "'prefab/repeat' has no 'end'"};
  return out;
}

// One turn takes north (0, 0, 1) to east (1, 0, 0), the same step as adding 1 to a block's
// direction. Cells and block directions must turn alike, or a turned stamp would face the wrong
// way.
Point Turn(Point p, int quarterTurns) {
  for (int i = 0; i < quarterTurns; ++i) p = Point{p.z, p.y, -p.x};  // 90 degrees clockwise seen from above
  return p;
}

// Cells relative to a stamp's origin, with their blocks in a palette of the stamp's own.
struct Stamp {
  std::vector<std::pair<Point, uint32_t>> cells;
  std::vector<BlockSpec> blocks;
  std::unordered_map<std::string, uint32_t> byKey;
  uint32_t last = UINT32_MAX;
  uint32_t Index(const BlockSpec& block) {
    // Neighbouring cells often hold the same block, and this test then saves building a key
    // string. UINT32_MAX means no block has been looked up yet.
    if (last != UINT32_MAX && blocks[last] == block) return last;
    // The palette's size before the insertion is the index a new block gets. Blocks are only
    // appended, so indexes already stored in cells stay valid.
    const auto [it, added] = byKey.try_emplace(block.Key(), uint32_t(blocks.size()));
    if (added) blocks.push_back(block);
    return last = it->second;
  }
};

class Runner {
 public:
  Runner(ScriptWorld& world, const MapScript::Options& options) : _world(world), _options(options) {}

  void RunAll(const std::vector<Statement>& statements, Point offset) {
    for (const Statement& s : statements) Run(s, offset);
  }

  bool hasMap = false;

 private:
  [[noreturn]] static void Fail(const Statement& s, const std::string& message) {
    throw Failure{s.line, message};
  }

  // The steps add up over the whole script and are charged before the work is done, so a huge fill
  // is refused before it writes a cell.
  void Charge(const Statement& s, int64_t steps) {
    _work += steps;
    if (_work > _options.workBudget)
      Fail(s, "the script does too much work (more than " + std::to_string(_options.workBudget) + " steps)");
  }

  static int64_t Int(const Statement& s, size_t i) {
    if (i >= s.words.size()) Fail(s, "'" + s.words[0] + "' needs more numbers");
    long long value = 0;
    const std::string& w = s.words[i];
    const auto [end, error] = std::from_chars(w.data(), w.data() + w.size(), value);
    // A number too long for 64 bits is reported as out of range, like one that merely passes the
    // limit. Trailing characters, as in "12x", make it not a whole number.
    if (error == std::errc::result_out_of_range ||
        (error == std::errc() && end == w.data() + w.size() &&
         (value < -MapScript::NUMBER_LIMIT || value > MapScript::NUMBER_LIMIT)))
      Fail(s, "'" + w + "' is outside " + std::to_string(-MapScript::NUMBER_LIMIT) + ".." +
                  std::to_string(MapScript::NUMBER_LIMIT));
    if (error != std::errc() || end != w.data() + w.size()) Fail(s, "'" + w + "' is not a whole number");
    return value;
  }
  // A number checked to lie in lo..hi before anything converts it.
  static double Number(const Statement& s, const std::string& w, double lo, double hi) {
    double value = 0;
    const auto [end, error] = std::from_chars(w.data(), w.data() + w.size(), value);
    // from_chars also accepts "nan" and "inf". NaN has to be stopped here, because both range
    // comparisons below would be false for it.
    if (error != std::errc() || end != w.data() + w.size() || !std::isfinite(value))
      Fail(s, "'" + w + "' is not a number");
    if (value < lo || value > hi)
      Fail(s, "'" + w + "' is outside " + std::to_string(int64_t(lo)) + ".." + std::to_string(int64_t(hi)));
    return value;
  }
  static const std::string& Word(const Statement& s, size_t i) {
    if (i >= s.words.size()) Fail(s, "'" + s.words[0] + "' needs more words");
    return s.words[i];
  }
  // The limits include the verb itself, while the message leaves it out: 8 and 8 reads as "takes 7
  // words".
  static void Count(const Statement& s, size_t least, size_t most) {
    if (s.words.size() < least || s.words.size() > most)
      Fail(s, "'" + s.words[0] + "' takes " + std::to_string(least - 1) +
                  (least == most ? "" : " to " + std::to_string(most - 1)) + " words");
  }
  // Callers pass an empty offset where the numbers must not shift with a repeat: the corners of
  // the map and the step of a repeat.
  static Point At(const Statement& s, size_t i, Point offset) {
    return Point{Int(s, i), Int(s, i + 1), Int(s, i + 2)} + offset;
  }

  bool Inside(const Point& p) const {
    const Vector3i lo = _world.min(), hi = _world.max();
    return p.x >= lo.x && p.y >= lo.y && p.z >= lo.z && p.x <= hi.x && p.y <= hi.y && p.z <= hi.z;
  }
  // A point that must lie in the map (spawns, paintings, light seeds).
  Vector3i InMap(const Statement& s, const Point& p) const {
    if (!Inside(p)) Fail(s, Text(p) + " is outside the map's bounds");
    return p.Narrow();
  }
  BlockSpec Block(const Statement& s, const std::string& text) const {
    // Aliases come first, so one may hide a block of the same name. They hold finished blocks:
    // redefining an alias does not change others made from it.
    if (auto alias = _aliases.find(text); alias != _aliases.end()) return alias->second;
    BlockSpec block;
    const std::string error = BlockSpec::Parse(text, block);
    if (!error.empty()) Fail(s, error);
    // Without a knowsBlock function, each well-formed name is accepted.
    if (!block.isAir() && _options.knowsBlock && !_options.knowsBlock(block.name))
      Fail(s, "no block type named '" + block.name + "'");
    return block;
  }
  static int TurnOf(const Statement& s, size_t i) {
    if (i >= s.words.size()) return 0;
    if (s.words[i] != "turn") Fail(s, "expected 'turn', found '" + s.words[i] + "'");
    const int64_t degrees = Int(s, i + 1);
    if (degrees % 90 != 0) Fail(s, "turns go in steps of 90 degrees");
    // Adding 4 brings negative turns into 0..3: -90 degrees is -1, which becomes 3, and 450
    // degrees is 5, which becomes 1.
    return int(((degrees / 90) % 4 + 4) % 4);
  }

  void Put(const Statement& s, const Point& p, const BlockSpec& block) {
    // Recorded cells have local coordinates, so the bounds are checked only when the stamp reaches
    // the map. A cell written twice is stored twice, and pasting in the same order lets the later
    // one win.
    if (_recording != nullptr) {
      if (_recording->cells.size() >= MapScript::MAX_STAMP_CELLS)
        Fail(s, "a prefab holds more than " + std::to_string(MapScript::MAX_STAMP_CELLS) + " cells");
      _recording->cells.push_back({p, _recording->Index(block)});
      return;
    }
    if (!Inside(p)) Fail(s, Text(p) + " is outside the map's bounds");
    try {
      _world.Set(p.Narrow(), block);
    } catch (const std::exception& error) {
      Fail(s, error.what());
    }
    _wroteCells = true;
  }

  // A box, checked before it is walked: inside the map, or (in a prefab's own coordinates) no larger
  // than the map. Its volume is charged to the work budget first.
  std::pair<Point, Point> Box(const Statement& s, Point a, Point b, bool flat = false) {
    const Point lo{std::min(a.x, b.x), std::min(a.y, b.y), std::min(a.z, b.z)};
    const Point hi{std::max(a.x, b.x), std::max(a.y, b.y), std::max(a.z, b.z)};
    // Both corners belong to the box, so 2..5 is 3 + 1 = 4 cells long.
    const Point size = hi - lo + Point{1, 1, 1};
    if (_recording == nullptr) {
      // A flat box is a rectangle whose y means nothing and may lie outside the map, so the map's
      // lowest y stands in for it. As the box is aligned to the axes, its two extreme corners
      // prove the rest inside.
      const Point corner = flat ? Point{lo.x, _world.min().y, lo.z} : lo;
      const Point other = flat ? Point{hi.x, _world.min().y, hi.z} : hi;
      if (!Inside(corner)) Fail(s, Text(corner) + " is outside the map's bounds");
      if (!Inside(other)) Fail(s, Text(other) + " is outside the map's bounds");
    } else {
      const Vector3i map = _world.max() - _world.min() + Vector3i{1, 1, 1};
      if (size.x > map.x || size.z > map.z || (!flat && size.y > map.y))
        Fail(s, "the region is larger than the map");
    }
    // Comes after the size checks, which keep the product within the map's own number of cells.
    Charge(s, size.x * size.z * (flat ? 1 : size.y));
    return {lo, hi};
  }

  template <class Each>
  void ForRegion(const Statement& s, Point a, Point b, Each each) {
    const auto [lo, hi] = Box(s, a, b);
    for (int64_t y = lo.y; y <= hi.y; ++y)
      for (int64_t z = lo.z; z <= hi.z; ++z)
        for (int64_t x = lo.x; x <= hi.x; ++x) each(Point{x, y, z}, lo, hi);
  }

  const BlockSpec& Get(const Point& p) const {
    static const BlockSpec air{"air"};
    return Inside(p) ? _world.Get(p.Narrow()) : air;
  }

  void PasteStamp(const Statement& s, const Stamp& stamp, Point at, int turns) {
    Charge(s, int64_t(stamp.cells.size()));
    std::vector<BlockSpec> turned = stamp.blocks;
    // A block facing west (3) turned once becomes 4 % 4 = 0, north. The turned list keeps the
    // stamp's order, so the cells' indexes fit it unchanged.
    for (BlockSpec& block : turned) block.direction = (block.direction + turns) % 4;
    if (_recording != nullptr) {
      // A prefab placed inside another is flattened into the outer stamp, where its cells count
      // towards that stamp's limit.
      for (const auto& [local, index] : stamp.cells) Put(s, at + Turn(local, turns), turned[index]);
      return;
    }
    // Each of the stamp's blocks is looked up in the map's palette once, not once a cell.
    std::vector<uint16_t> indexes;
    try {
      for (const BlockSpec& block : turned) indexes.push_back(_world.Intern(block));
    } catch (const std::exception& error) {
      Fail(s, error.what());
    }
    for (const auto& [local, index] : stamp.cells) {
      const Point p = at + Turn(local, turns);
      // Checked cell by cell, so a stamp that sticks out of the map fails midway with its earlier
      // cells already written.
      if (!Inside(p)) Fail(s, Text(p) + " is outside the map's bounds");
      _world.SetIndex(p.Narrow(), indexes[index]);
      _wroteCells = true;
    }
  }

  // The body is run afresh at each placement, with the aliases and prefabs known at that moment,
  // into a stamp of its own around the origin. Recording it first is what lets the whole body be
  // turned at once.
  void Place(const Statement& s, const std::string& name, Point at, int turns) {
    auto prefab = _prefabs.find(name);
    if (prefab == _prefabs.end()) Fail(s, "no prefab named '" + name + "'");
    // Catches a prefab that places itself, directly or through others, which would otherwise
    // recurse until the depth limit.
    if (_placing.count(name)) Fail(s, "prefab '" + name + "' is placed inside itself");
    Stamp stamp;
    Stamp* outer = _recording;
    _recording = &stamp;
    _placing.insert(name);
    ++_depth;
    RunAll(prefab->second->body, {0, 0, 0});
    --_depth;
    _placing.erase(name);
    // Must come before the paste: otherwise the stamp would be appended to itself while being
    // walked, and the pointer would outlive the local stamp. A failure skips this step, but it
    // also ends the run.
    _recording = outer;
    PasteStamp(s, stamp, at, turns);
  }

  void Run(const Statement& s, Point offset) {
    const std::string& verb = s.words[0];
    Charge(s, 1);
    // The parser bounds nesting in the text only. A chain of prefabs, each placing the next, grows
    // here at run time, and so does the call stack.
    if (_depth > MapScript::MAX_NESTING)
      Fail(s, "blocks nest deeper than " + std::to_string(MapScript::MAX_NESTING));
    if (verb == "map") {
      Count(s, 8, 8);
      if (hasMap) Fail(s, "'map' may come only once");
      const Point a = At(s, 2, {}), b = At(s, 5, {});
      if (a.x > b.x || a.y > b.y || a.z > b.z) Fail(s, "the first corner must be the lower one");
      // Corners are inclusive, so a difference of 1023 is already the full 1024 cells.
      if (b.x - a.x >= 1024 || b.y - a.y >= 256 || b.z - a.z >= 1024)
        Fail(s, "a map is at most 1024 x 256 x 1024");
      if ((b.x - a.x + 1) * (b.y - a.y + 1) * (b.z - a.z + 1) > _options.maxMapCells)
        Fail(s, "a map holds at most " + std::to_string(_options.maxMapCells) + " cells here");
      // Assigns to the caller's object in place, so the runner's reference stays good and whatever
      // the world held before is replaced.
      _world = ScriptWorld(s.words[1], a.Narrow(), b.Narrow());
      hasMap = true;
      return;
    }
    if (!hasMap) Fail(s, "the script must start with 'map'");
    if (verb == "import") {
      Count(s, 3, 1000);
      if (s.words[1] != "anvil") Fail(s, "'import' knows only 'anvil' worlds");
      if (_depth > 0 || _recording != nullptr) Fail(s, "'import' cannot stand inside a prefab or repeat");
      if (_imported) Fail(s, "'import' may come only once");
      if (_wroteCells) Fail(s, "'import' must come before any cell is set");
      if (!_options.importAnvil) Fail(s, "this tool cannot import worlds");
      std::string folder = s.words[2];
      // A folder name with blanks was split into words: "My Old World" fills words 2 to 4 and is
      // joined again with single spaces.
      for (size_t i = 3; i < s.words.size(); ++i) folder += " " + s.words[i];
      _imported = true;
      if (std::string error = _options.importAnvil(folder, _world); !error.empty()) Fail(s, error);
    } else if (verb == "let") {
      Count(s, 3, 3);
      _aliases[s.words[1]] = Block(s, s.words[2]);
    } else if (verb == "fill" || verb == "hollow" || verb == "walls" || verb == "clear") {
      const bool clear = verb == "clear";
      Count(s, clear ? 7 : 8, clear ? 7 : 8);
      const BlockSpec block = clear ? BlockSpec{"air"} : Block(s, s.words[7]);
      ForRegion(s, At(s, 1, offset), At(s, 4, offset), [&](Point p, Point lo, Point hi) {
        // In a box of 3 x 3 x 3, hollow writes 26 cells and leaves the middle one as it was, while
        // walls writes the outer 8 of each layer, 24 in all. The full 27 are charged either way.
        const bool sideX = p.x == lo.x || p.x == hi.x, sideZ = p.z == lo.z || p.z == hi.z;
        const bool sideY = p.y == lo.y || p.y == hi.y;
        if (verb == "hollow" && !(sideX || sideZ || sideY)) return;
        if (verb == "walls" && !(sideX || sideZ)) return;
        Put(s, p, block);
      });
    } else if (verb == "replace") {
      Count(s, 9, 9);
      const BlockSpec from = Block(s, s.words[7]), to = Block(s, s.words[8]);
      ForRegion(s, At(s, 1, offset), At(s, 4, offset), [&](Point p, Point, Point) {
        const BlockSpec& now = Get(p);
        // Direction and upside are not compared, so one command catches every orientation. The new
        // block brings its own direction, not that of the old cell.
        if (now.name == from.name && now.variant == from.variant) Put(s, p, to);
      });
    } else if (verb == "set") {
      Count(s, 5, 5);
      Put(s, At(s, 1, offset), Block(s, s.words[4]));
    } else if (verb == "terrain") {
      Terrain(s, offset);
    } else if (verb == "copy") {
      Count(s, 8, 8);
      // Copying reads cells of the map, while coordinates in a prefab body are local to its stamp.
      if (_recording != nullptr) Fail(s, "'copy' cannot stand inside a prefab");
      Stamp stamp;
      ForRegion(s, At(s, 1, offset), At(s, 4, offset), [&](Point p, Point lo, Point) {
        if (stamp.cells.size() >= MapScript::MAX_STAMP_CELLS)
          Fail(s, "a copy holds more than " + std::to_string(MapScript::MAX_STAMP_CELLS) + " cells");
        // Stored relative to the lowest corner, which lands on the paste point. Air is copied as
        // well, so pasting clears cells where the source was empty.
        stamp.cells.push_back({p - lo, stamp.Index(Get(p))});
      });
      _stamps[s.words[7]] = std::move(stamp);
    } else if (verb == "paste" || verb == "place") {
      Count(s, 5, 7);
      const std::string& name = s.words[1];
      const int turns = TurnOf(s, 5);
      const Point at = At(s, 2, offset);
      if (verb == "paste") {
        auto stamp = _stamps.find(name);
        if (stamp == _stamps.end()) Fail(s, "nothing was copied as '" + name + "'");
        PasteStamp(s, stamp->second, at, turns);
      } else {
        Place(s, name, at, turns);
      }
    } else if (verb == "prefab") {
      Count(s, 2, 2);
      // Only notes where the body is: errors in it show up when it is placed. The line must run
      // before the first "place", and a later prefab of the same name takes over.
      _prefabs[s.words[1]] = &s;
    } else if (verb == "repeat") {
      Count(s, 5, 5);
      const int64_t count = Int(s, 1);
      if (count < 0 || count > 4096) Fail(s, "repeat takes 0 to 4096 times");
      const Point step = At(s, 2, {});
      ++_depth;
      // The first pass is unshifted: three times with step 5 0 0 runs at x offsets 0, 5 and 10.
      // Nested repeats add their offsets, and a count of 0 runs nothing.
      for (int64_t i = 0; i < count; ++i) RunAll(s.body, offset + Point{step.x * i, step.y * i, step.z * i});
      --_depth;
    } else if (verb == "spawn") {
      Count(s, 4, 4);
      _world.spawn = InMap(s, At(s, 1, offset));
    } else if (verb == "team") {
      Count(s, 5, 5);
      const int64_t team = Int(s, 1);
      if (team != 1 && team != 2) Fail(s, "teams are 1 and 2");
      _world.teamSpawns[team - 1] = InMap(s, At(s, 2, offset));
    } else if (verb == "painting") {
      Count(s, 6, 6);
      const std::string& facing = s.words[5];
      glm::vec3 normal;
      if (facing == "north")
        normal = {0, 0, 1};
      else if (facing == "south")
        normal = {0, 0, -1};
      else if (facing == "east")
        normal = {1, 0, 0};
      else if (facing == "west")
        normal = {-1, 0, 0};
      else
        Fail(s, "a painting faces north, south, east or west");
      if (_world.paintings.size() >= MapScript::MAX_MARKS) Fail(s, "too many paintings");
      _world.paintings.push_back({InMap(s, At(s, 1, offset)), s.words[4], normal});
    } else if (verb == "light") {
      Count(s, 5, 5);
      const int64_t level = Int(s, 4);
      if (level < 1 || level > 15) Fail(s, "light levels run 1 to 15");
      if (_world.lightSeeds.size() >= MapScript::MAX_MARKS) Fail(s, "too many light seeds");
      _world.lightSeeds.push_back({InMap(s, At(s, 1, offset)), int(level)});
    } else {
      Fail(s, "unknown command '" + verb + "'");
    }
  }

  // Rolling ground from smooth value noise: the same seed always gives the same hills.
  void Terrain(const Statement& s, Point offset) {
    if (s.words.size() < 5) Fail(s, "'terrain' needs a rectangle");
    // The rectangle has no height of its own. The offset's y is added to the base height instead,
    // so a repeat with a vertical step raises the ground.
    const Point a{Int(s, 1) + offset.x, 0, Int(s, 2) + offset.z},
        b{Int(s, 3) + offset.x, 0, Int(s, 4) + offset.z};
    std::map<std::string, std::string> options;
    // Options are pairs of key and value in any order; a key given twice keeps its last value.
    for (size_t i = 5; i < s.words.size(); i += 2) {
      if (i + 1 >= s.words.size()) Fail(s, "'" + s.words[i] + "' needs a value");
      options[s.words[i]] = s.words[i + 1];
    }
    auto option = [&](const std::string& key) -> const std::string& {
      auto it = options.find(key);
      if (it == options.end()) Fail(s, "'terrain' needs '" + key + "'");
      return it->second;
    };
    const double limit = double(MapScript::NUMBER_LIMIT);
    const double base = Number(s, option("base"), -limit, limit) + double(offset.y);
    const double amplitude = Number(s, option("amplitude"), -limit, limit);
    // A scale below 1 becomes 1, which rules out division by zero and keeps the noise coordinates
    // from growing beyond the block coordinates.
    const double scale = std::max(1.0, Number(s, option("scale"), -limit, limit));
    // The range is checked before the conversion, because converting a double outside the range of
    // uint32_t is undefined.
    const double seedNumber = Number(s, option("seed"), 0, 4294967295.0);
    if (seedNumber != std::floor(seedNumber)) Fail(s, "'" + option("seed") + "' is not a whole number");
    const uint32_t seed = uint32_t(seedNumber);
    const int64_t depth = int64_t(Number(s, option("depth"), -limit, limit));
    const BlockSpec top = Block(s, option("top")), under = Block(s, option("under"));
    const BlockSpec bottom = options.count("bottom") ? Block(s, option("bottom")) : under;
    // Unsigned arithmetic wraps around, so negative coordinates are fine and the result depends
    // only on x, z and the seed. The division maps it to 0..1, both ends included.
    auto hash = [seed](int64_t x, int64_t z) {
      uint32_t h = uint32_t(x) * 374761393u + uint32_t(z) * 668265263u + seed * 2246822519u;
      h = (h ^ (h >> 13)) * 1274126177u;
      return double(h ^ (h >> 16)) / 4294967295.0;
    };
    auto smooth = [&](double x, double z) {
      // Floor rather than a cast, which would round towards zero: -0.5 belongs to lattice cell -1
      // with fraction 0.5.
      const double fx0 = std::floor(x), fz0 = std::floor(z);
      const int64_t ix = int64_t(fx0), iz = int64_t(fz0);
      const double fx = x - fx0, fz = z - fz0;
      // Eases the fraction so that the slope is zero at lattice points and neighbouring squares
      // join without a crease: 0.25 becomes 0.0625 * 2.5 = 0.15625, and 0.5 stays 0.5.
      const double sx = fx * fx * (3 - 2 * fx), sz = fz * fz * (3 - 2 * fz);
      const double a = hash(ix, iz), b = hash(ix + 1, iz), c = hash(ix, iz + 1), d = hash(ix + 1, iz + 1);
      return (a + (b - a) * sx) + ((c + (d - c) * sx) - (a + (b - a) * sx)) * sz;
    };
    const auto [lo, hi] = Box(s, a, b, true);
    const int64_t floor = _world.min().y, ceiling = _world.max().y;
    for (int64_t z = lo.z; z <= hi.z; ++z)
      for (int64_t x = lo.x; x <= hi.x; ++x) {
        // The weights add up to 1, so n stays in 0..1 and the height within the amplitude of the
        // base. With base 10, amplitude 4 and n = 0.75 the ground is at 10 + 0.25 * 2 * 4 = 12.
        const double n = smooth(double(x) / scale, double(z) / scale) * 0.7 +
                         smooth(double(x) / scale * 2.3, double(z) / scale * 2.3) * 0.3;
        // Clamped before rounding: ground below the floor is none, and ground above the top stops one
        // cell over it, where the write is refused.
        const double wanted =
            std::clamp(base + (n - 0.5) * 2.0 * amplitude, double(floor - 1), double(ceiling + 1));
        const int64_t height = std::llround(wanted);
        // Box charged only the area; this adds the column's cells. Ground below the floor gives
        // height floor - 1, hence 0 cells.
        Charge(s, std::max<int64_t>(0, height - floor + 1));
        for (int64_t y = floor; y <= height; ++y) {
          // With height 12, depth 3 and floor 0, the top block is at 12, the under block at 9 to
          // 11 and the bottom block at 0 to 8.
          const BlockSpec& cell = y == height ? top : (height - y <= depth ? under : bottom);
          Put(s, {x, y, z}, cell);
        }
      }
  }

  ScriptWorld& _world;
  const MapScript::Options& _options;
  std::map<std::string, BlockSpec> _aliases;
  std::map<std::string, Stamp> _stamps;
  // Points into the statement tree, which must therefore stay unchanged and outlive the runner.
  std::map<std::string, const Statement*> _prefabs;
  std::set<std::string> _placing;  // the prefabs being placed now, outermost first
  // While a prefab is being recorded, writes go to this stamp instead of the world.
  Stamp* _recording = nullptr;
  int _depth = 0;  // repeat bodies and prefab placements being run
  int64_t _work = 0;
  bool _wroteCells = false;
  bool _imported = false;
};

}  // namespace

std::string MapScript::Run(const std::string& source, ScriptWorld& world, const Options& options) {
  Lines lines;
  std::istringstream in(source);
  std::string text;
  for (int number = 1; std::getline(in, text); ++number) {
    std::vector<std::string> words = Split(text);
    // Numbers count blank and comment lines too, so messages match the source, but such lines are
    // left out because the parser reads words[0] unchecked.
    if (!words.empty()) lines.push_back({number, std::move(words)});
  }
  try {
    size_t at = 0;
    const std::vector<Statement> statements = ParseBlock(lines, at, 0, 0);
    Runner runner(world, options);
    runner.RunAll(statements, {0, 0, 0});
    if (!runner.hasMap) return "the script has no 'map' line";
    return {};
  } catch (const Failure& failure) {
    return "line " + std::to_string(failure.line) + ": " + failure.message;
  }
}

std::string MapScript::Run(const std::string& source, ScriptWorld& world) {
  return Run(source, world, Options{});
}
