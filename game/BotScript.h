#pragma once

#include <functional>
#include <glm/vec3.hpp>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "world/Vector3i.h"

class BotPath;
class LocalPlayer;
class MapData;
class PlayerProject;

// The scripted player of the headless test client: a list of actions, one a line, run from the first
// each time the local player comes alive in a match, and played through the virtual input as a person
// would (move and look axes, the jump, attack and reload buttons):
//   walk POINT       walk there along a route through the map (POINT: X Y Z in grid coordinates,
//                    "home", "enemy-base" or "centre": the team spawns and the point between them)
//   aim [SECONDS]    turn to the nearest living enemy (at most SECONDS, default 2)
//   fire SECONDS     keep looking at the nearest enemy and fire while it is in the sights
//   hunt SECONDS     walk toward the nearest enemy and fire whenever it is in sight
//   weapon SLOT      switch to that loadout slot (0..5)
//   flag             take the enemy flag: walk to the enemy base, then back home
//   wait SECONDS     stand still
//   loop             start again from the first action
// Blank lines and lines starting with '#' are skipped. Times are game seconds.
class BotScript {
 public:
  struct Action {
    std::string verb;
    float seconds = 0.f;
    int slot = 0;
    std::string point;  // a named point, or empty for `at`
    glm::vec3 at{0.f};
  };

  static std::optional<std::vector<Action>> Parse(const std::string& text, std::string& error);

  explicit BotScript(std::vector<Action> actions);
  ~BotScript();

  // One frame of play: writes the virtual input for this frame. Call before the frame's updates.
  void Drive();
  // Releases every input it holds.
  void Release();

  // The index of the action running, for logs.
  size_t actionIndex() const { return _index; }
  // What the player is doing, for logs: the last enemy aimed at, whether it was in sight, the aim error.
  const std::string& status() const { return _status; }

  // How the scripted player switches weapons; the start-up sets it (the local player's equipment).
  static inline std::function<bool(LocalPlayer&, int slot)> switchWeapon;
  // The weapon the local player holds (its last equip); knives (9000 and up) are used at arm's length.
  static inline int heldWeaponId = 0;

 private:
  void Restart();
  void Next();
  bool RunAction(LocalPlayer& local, const Action& action);
  // Steps toward `target` along a route; true once there (horizontally within reach).
  bool WalkTo(LocalPlayer& local, const glm::vec3& target, bool faceMove);
  // Turns toward `target`; true when the sights are on it.
  bool LookAt(LocalPlayer& local, const glm::vec3& target);
  // The nearest living enemy, leaving out the one shunned until `_shunUntil`.
  PlayerProject* NearestEnemy(const LocalPlayer& local) const;
  std::optional<glm::vec3> Point(const LocalPlayer& local, const Action& action) const;
  bool InSight(const LocalPlayer& local, const PlayerProject& enemy) const;
  void SetMove(float vertical, float horizontal);
  static void SetButton(const std::string& name, bool pressed);
  static void SetAxis(const std::string& name, float value);

  std::string _status;
  std::vector<Action> _actions;
  size_t _index = 0;
  double _actionStart = 0.0;
  bool _wasAlive = false;
  int _flagLeg = 0;
  // The route being walked, and what it was found for.
  std::vector<Vector3i> _route;
  size_t _routeStep = 0;
  Vector3i _routeGoal{};
  double _routeTime = -1e9;
  glm::vec3 _lastPosition{0.f};
  double _progressTime = 0.0;
  int _jumpFrames = 0;
  // The look the last frame asked for: the move is steered against it.
  float _lookYaw = 0.f;
  // An enemy within reach but out of sight (behind a ladder, a pane, a corner) is left alone for a while,
  // so that two players on either side of a thin block do not wait for each other forever.
  double _blindSince = -1.0;
  std::string _shunned;
  double _shunUntil = -1.0;
  const MapData* _pathMap = nullptr;
  std::unique_ptr<BotPath> _path;
};
