#include "authoring/script/MapScript.h"

#include <charconv>
#include <cmath>
#include <sstream>

namespace {

struct Statement {
  int line;
  std::vector<std::string> words;
  std::vector<Statement> body;  // for prefab and repeat
};

struct Failure {
  int line;
  std::string message;
};

std::vector<std::string> Split(const std::string& text) {
  std::vector<std::string> words;
  std::istringstream in(text.substr(0, text.find('#')));
  std::string word;
  while (in >> word) words.push_back(word);
  return words;
}

// Lines to statements, with the bodies of "prefab" and "repeat" nested up to their "end".
std::vector<Statement> ParseBlock(const std::vector<std::pair<int, std::vector<std::string>>>& lines,
                                  size_t& at, bool nested, int openedAt) {
  std::vector<Statement> out;
  while (at < lines.size()) {
    const auto& [line, words] = lines[at++];
    if (words[0] == "end") {
      if (!nested) throw Failure{line, "'end' without 'prefab' or 'repeat'"};
      return out;
    }
    Statement statement{line, words, {}};
    if (words[0] == "prefab" || words[0] == "repeat") statement.body = ParseBlock(lines, at, true, line);
    out.push_back(std::move(statement));
  }
  if (nested) throw Failure{openedAt, "'" + std::string("prefab/repeat") + "' has no 'end'"};
  return out;
}

Vector3i Turn(Vector3i p, int quarterTurns) {
  for (int i = 0; i < quarterTurns; ++i)
    p = Vector3i{p.z, p.y, -p.x};  // 90 degrees clockwise seen from above
  return p;
}

using Stamp = std::vector<std::pair<Vector3i, BlockSpec>>;

class Runner {
 public:
  explicit Runner(ScriptWorld& world) : _world(world) {}

  void RunAll(const std::vector<Statement>& statements, Vector3i offset) {
    for (const Statement& s : statements) Run(s, offset);
  }

  ScriptWorld& _world;
  std::map<std::string, BlockSpec> _aliases;
  std::map<std::string, Stamp> _stamps;
  std::map<std::string, const Statement*> _prefabs;
  bool _hasMap = false;
  // While a prefab is being recorded, writes go to this stamp instead of the world.
  Stamp* _recording = nullptr;

 private:
  [[noreturn]] static void Fail(const Statement& s, const std::string& message) {
    throw Failure{s.line, message};
  }

  static int Int(const Statement& s, size_t i) {
    if (i >= s.words.size()) Fail(s, "'" + s.words[0] + "' needs more numbers");
    int value = 0;
    const std::string& w = s.words[i];
    const auto [end, error] = std::from_chars(w.data(), w.data() + w.size(), value);
    if (error != std::errc() || end != w.data() + w.size()) Fail(s, "'" + w + "' is not a whole number");
    return value;
  }
  static double Number(const Statement& s, size_t i) {
    if (i >= s.words.size()) Fail(s, "'" + s.words[0] + "' needs more numbers");
    double value = 0;
    const std::string& w = s.words[i];
    const auto [end, error] = std::from_chars(w.data(), w.data() + w.size(), value);
    if (error != std::errc() || end != w.data() + w.size() || !std::isfinite(value))
      Fail(s, "'" + w + "' is not a number");
    return value;
  }
  static const std::string& Word(const Statement& s, size_t i) {
    if (i >= s.words.size()) Fail(s, "'" + s.words[0] + "' needs more words");
    return s.words[i];
  }
  static void Count(const Statement& s, size_t least, size_t most) {
    if (s.words.size() < least || s.words.size() > most)
      Fail(s, "'" + s.words[0] + "' takes " + std::to_string(least - 1) +
                  (least == most ? "" : " to " + std::to_string(most - 1)) + " words");
  }
  Vector3i Point(const Statement& s, size_t i, Vector3i offset) const {
    return Vector3i{Int(s, i), Int(s, i + 1), Int(s, i + 2)} + offset;
  }
  BlockSpec Block(const Statement& s, size_t i) const {
    const std::string& text = Word(s, i);
    if (auto alias = _aliases.find(text); alias != _aliases.end()) return alias->second;
    BlockSpec block;
    const std::string error = BlockSpec::Parse(text, block);
    if (!error.empty()) Fail(s, error);
    return block;
  }
  static int TurnOf(const Statement& s, size_t i) {
    if (i >= s.words.size()) return 0;
    if (s.words[i] != "turn") Fail(s, "expected 'turn', found '" + s.words[i] + "'");
    const int degrees = Int(s, i + 1);
    if (degrees % 90 != 0) Fail(s, "turns go in steps of 90 degrees");
    return ((degrees / 90) % 4 + 4) % 4;
  }

  void Put(const Statement& s, Vector3i p, const BlockSpec& block) {
    if (_recording != nullptr) {
      _recording->push_back({p, block});
      return;
    }
    if (!_world.Set(p, block))
      Fail(s, "(" + std::to_string(p.x) + ", " + std::to_string(p.y) + ", " + std::to_string(p.z) +
                  ") is outside the map's bounds");
  }

  template <class Each>
  void ForRegion(const Statement& s, Vector3i a, Vector3i b, Each each) {
    const Vector3i lo{std::min(a.x, b.x), std::min(a.y, b.y), std::min(a.z, b.z)};
    const Vector3i hi{std::max(a.x, b.x), std::max(a.y, b.y), std::max(a.z, b.z)};
    const long long volume = (long long)(hi.x - lo.x + 1) * (hi.y - lo.y + 1) * (hi.z - lo.z + 1);
    if (volume > 64LL * 1024 * 1024) Fail(s, "the region is too large");
    for (int y = lo.y; y <= hi.y; ++y)
      for (int z = lo.z; z <= hi.z; ++z)
        for (int x = lo.x; x <= hi.x; ++x) each(Vector3i{x, y, z}, lo, hi);
  }

  void PasteStamp(const Statement& s, const Stamp& stamp, Vector3i at, int turns) {
    for (const auto& [local, block] : stamp) {
      BlockSpec turned = block;
      turned.direction = (block.direction + turns) % 4;
      Put(s, at + Turn(local, turns), turned);
    }
  }

  void Run(const Statement& s, Vector3i offset) {
    const std::string& verb = s.words[0];
    if (verb == "map") {
      Count(s, 8, 8);
      if (_hasMap) Fail(s, "'map' may come only once");
      const Vector3i a = Point(s, 2, {}), b = Point(s, 5, {});
      if (a.x > b.x || a.y > b.y || a.z > b.z) Fail(s, "the first corner must be the lower one");
      if (b.x - a.x >= 1024 || b.y - a.y >= 256 || b.z - a.z >= 1024)
        Fail(s, "a map is at most 1024 x 256 x 1024");
      _world = ScriptWorld(s.words[1], a, b);
      _hasMap = true;
      return;
    }
    if (!_hasMap && _recording == nullptr) Fail(s, "the script must start with 'map'");
    if (verb == "let") {
      Count(s, 3, 3);
      _aliases[s.words[1]] = Block(s, 2);
    } else if (verb == "fill" || verb == "hollow" || verb == "walls" || verb == "clear") {
      const bool clear = verb == "clear";
      Count(s, clear ? 7 : 8, clear ? 7 : 8);
      const BlockSpec block = clear ? BlockSpec{"air"} : Block(s, 7);
      ForRegion(s, Point(s, 1, offset), Point(s, 4, offset), [&](Vector3i p, Vector3i lo, Vector3i hi) {
        const bool sideX = p.x == lo.x || p.x == hi.x, sideZ = p.z == lo.z || p.z == hi.z;
        const bool sideY = p.y == lo.y || p.y == hi.y;
        if (verb == "hollow" && !(sideX || sideZ || sideY)) return;
        if (verb == "walls" && !(sideX || sideZ)) return;
        Put(s, p, block);
      });
    } else if (verb == "replace") {
      Count(s, 9, 9);
      const BlockSpec from = Block(s, 7), to = Block(s, 8);
      ForRegion(s, Point(s, 1, offset), Point(s, 4, offset), [&](Vector3i p, Vector3i, Vector3i) {
        const BlockSpec& now = _world.Get(p);
        if (now.name == from.name && now.variant == from.variant) Put(s, p, to);
      });
    } else if (verb == "set") {
      Count(s, 5, 5);
      Put(s, Point(s, 1, offset), Block(s, 4));
    } else if (verb == "terrain") {
      Terrain(s, offset);
    } else if (verb == "copy") {
      Count(s, 8, 8);
      Stamp stamp;
      const Vector3i a = Point(s, 1, offset), b = Point(s, 4, offset);
      ForRegion(s, a, b, [&](Vector3i p, Vector3i lo, Vector3i) {
        stamp.push_back({p - lo, _world.Get(p)});
      });
      _stamps[s.words[7]] = std::move(stamp);
    } else if (verb == "paste" || verb == "place") {
      Count(s, 5, 7);
      const std::string& name = s.words[1];
      const int turns = TurnOf(s, 5);
      if (verb == "paste") {
        auto stamp = _stamps.find(name);
        if (stamp == _stamps.end()) Fail(s, "nothing was copied as '" + name + "'");
        PasteStamp(s, stamp->second, Point(s, 2, offset), turns);
      } else {
        auto prefab = _prefabs.find(name);
        if (prefab == _prefabs.end()) Fail(s, "no prefab named '" + name + "'");
        Stamp stamp;
        Stamp* outer = _recording;
        _recording = &stamp;
        RunAll(prefab->second->body, {0, 0, 0});
        _recording = outer;
        PasteStamp(s, stamp, Point(s, 2, offset), turns);
      }
    } else if (verb == "prefab") {
      Count(s, 2, 2);
      _prefabs[s.words[1]] = &s;
    } else if (verb == "repeat") {
      Count(s, 5, 5);
      const int count = Int(s, 1);
      if (count < 0 || count > 4096) Fail(s, "repeat takes 0 to 4096 times");
      const Vector3i step = Point(s, 2, {});
      for (int i = 0; i < count; ++i) RunAll(s.body, offset + Vector3i{step.x * i, step.y * i, step.z * i});
    } else if (verb == "spawn") {
      Count(s, 4, 4);
      _world.spawn = Point(s, 1, offset);
    } else if (verb == "team") {
      Count(s, 5, 5);
      const int team = Int(s, 1);
      if (team != 1 && team != 2) Fail(s, "teams are 1 and 2");
      _world.teamSpawns[team - 1] = Point(s, 2, offset);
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
      _world.paintings.push_back({Point(s, 1, offset), s.words[4], normal});
    } else if (verb == "light") {
      Count(s, 5, 5);
      const int level = Int(s, 4);
      if (level < 1 || level > 15) Fail(s, "light levels run 1 to 15");
      _world.lightSeeds.push_back({Point(s, 1, offset), level});
    } else {
      Fail(s, "unknown command '" + verb + "'");
    }
  }

  // Rolling ground from smooth value noise: the same seed always gives the same hills.
  void Terrain(const Statement& s, Vector3i offset) {
    if (s.words.size() < 5) Fail(s, "'terrain' needs a rectangle");
    const int x0 = Int(s, 1) + offset.x, z0 = Int(s, 2) + offset.z, x1 = Int(s, 3) + offset.x,
              z1 = Int(s, 4) + offset.z;
    std::map<std::string, std::string> options;
    for (size_t i = 5; i < s.words.size(); i += 2) {
      if (i + 1 >= s.words.size()) Fail(s, "'" + s.words[i] + "' needs a value");
      options[s.words[i]] = s.words[i + 1];
    }
    auto option = [&](const std::string& key) -> std::string {
      auto it = options.find(key);
      if (it == options.end()) Fail(s, "'terrain' needs '" + key + "'");
      return it->second;
    };
    auto number = [&](const std::string& key) {
      Statement one{s.line, {key, option(key)}, {}};
      return Number(one, 1);
    };
    auto block = [&](const std::string& key) {
      Statement one{s.line, {key, option(key)}, {}};
      return Block(one, 1);
    };
    const double base = number("base") + offset.y, amplitude = number("amplitude"),
                 scale = std::max(1.0, number("scale"));
    const uint32_t seed = uint32_t(number("seed"));
    const int depth = int(number("depth"));
    const BlockSpec top = block("top"), under = block("under");
    const BlockSpec bottom = options.count("bottom") ? block("bottom") : under;
    auto hash = [seed](int x, int z) {
      uint32_t h = uint32_t(x) * 374761393u + uint32_t(z) * 668265263u + seed * 2246822519u;
      h = (h ^ (h >> 13)) * 1274126177u;
      return double(h ^ (h >> 16)) / 4294967295.0;
    };
    auto smooth = [&](double x, double z) {
      const int ix = int(std::floor(x)), iz = int(std::floor(z));
      const double fx = x - ix, fz = z - iz;
      const double sx = fx * fx * (3 - 2 * fx), sz = fz * fz * (3 - 2 * fz);
      const double a = hash(ix, iz), b = hash(ix + 1, iz), c = hash(ix, iz + 1), d = hash(ix + 1, iz + 1);
      return (a + (b - a) * sx) + ((c + (d - c) * sx) - (a + (b - a) * sx)) * sz;
    };
    const Vector3i lo = _world.min();
    for (int z = std::min(z0, z1); z <= std::max(z0, z1); ++z)
      for (int x = std::min(x0, x1); x <= std::max(x0, x1); ++x) {
        const double n = smooth(x / scale, z / scale) * 0.7 + smooth(x / scale * 2.3, z / scale * 2.3) * 0.3;
        const int height = int(std::lround(base + (n - 0.5) * 2.0 * amplitude));
        for (int y = lo.y; y <= height; ++y) {
          const BlockSpec& cell = y == height ? top : (height - y <= depth ? under : bottom);
          Put(s, {x, y, z}, cell);
        }
      }
  }
};

}  // namespace

std::string MapScript::Run(const std::string& source, ScriptWorld& world) {
  std::vector<std::pair<int, std::vector<std::string>>> lines;
  std::istringstream in(source);
  std::string text;
  for (int number = 1; std::getline(in, text); ++number) {
    std::vector<std::string> words = Split(text);
    if (!words.empty()) lines.push_back({number, std::move(words)});
  }
  try {
    size_t at = 0;
    const std::vector<Statement> statements = ParseBlock(lines, at, false, 0);
    Runner runner(world);
    runner.RunAll(statements, {0, 0, 0});
    if (!runner._hasMap) return "the script has no 'map' line";
    return {};
  } catch (const Failure& failure) {
    return "line " + std::to_string(failure.line) + ": " + failure.message;
  }
}
