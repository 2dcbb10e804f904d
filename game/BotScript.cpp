/*
 * Turns a text script into a list of actions and plays it frame by frame by writing virtual axes
 * and buttons. Drive runs once a frame: it clears the inputs, lets RunAction set those the current
 * action needs, and moves on through Next when RunAction returns true. WalkTo and LookAt do the
 * moving and aiming; WalkTo steers against the camera's look and keeps its route between frames in
 * _route and _routeStep. BotPath answers route and sight questions, so it has to be built for the
 * active map before RunAction is called.
 */
#include "game/BotScript.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <glm/geometric.hpp>
#include <sstream>

#include "engine/core/Time.h"
#include "frame/controls/ControlsSettings.h"
#include "frame/input/InputsManager.h"
#include "game/BotPath.h"
#include "players/LocalPlayer.h"
#include "players/PlayersManager.h"
#include "weapons/WeaponsLoadout.h"
#include "world/GameMapMeta.h"
#include "world/MapData.h"
#include "world/MapsManager.h"

namespace {

constexpr float REACH = 1.2f;           // a walk ends this close to its point, horizontally
constexpr float WAYPOINT_REACH = 0.4f;  // a route's cell counts as passed this close to its centre
constexpr float SIGHT_RANGE = 40.f;     // enemies further away are walked to, not shot at
constexpr float ON_TARGET = 4.f;        // degrees off the target at which a shot is taken
constexpr float MAX_TURN = 25.f;        // degrees per frame, as a quick hand turns
constexpr float AIM_GAIN = 0.5f;        // the share of the aim error turned in one frame
constexpr double ROUTE_REFRESH = 1.5;   // seconds before a route is found again
constexpr float EYE = 1.5f, CHEST = 1.1f;
constexpr int MELEE_IDS = 9000;      // the knives' ids
constexpr float MELEE_REACH = 2.2f;  // a swing reaches this far
constexpr double BLIND_WAIT = 2.0;   // seconds next to an unseen enemy before it is shunned
constexpr double SHUN_FOR = 8.0;     // seconds it is then left alone

float Degrees(float radians) {
  return radians * 57.29578f;
}
// Brings an angle difference into -180..180 so that a turn takes the short way round: yaws of 170
// and -170 differ by 340, which becomes -20.
float Wrap(float degrees) {
  while (degrees > 180.f) degrees -= 360.f;
  while (degrees < -180.f) degrees += 360.f;
  return degrees;
}
float YawOf(const glm::vec3& d) {
  return Degrees(std::atan2(d.x, d.z));
}
float PitchOf(const glm::vec3& d) {
  return Degrees(std::atan2(d.y, std::sqrt(d.x * d.x + d.z * d.z)));
}
float Horizontal(const glm::vec3& a, const glm::vec3& b) {
  const float dx = a.x - b.x, dz = a.z - b.z;
  return std::sqrt(dx * dx + dz * dz);
}
glm::vec3 CellCentre(Vector3i cell) {
  return glm::vec3(cell) + glm::vec3(0.5f, 0.f, 0.5f);
}

}  // namespace

// Fails as a whole on the first bad line: error then names that line, counted from 1 with blank
// and comment lines included, and no actions are returned. A text of only blank lines and comments
// gives an empty list, which is no failure.
std::optional<std::vector<BotScript::Action>> BotScript::Parse(const std::string& text, std::string& error) {
  std::vector<Action> actions;
  std::istringstream lines(text);
  std::string line;
  for (int number = 1; std::getline(lines, line); ++number) {
    const size_t first = line.find_first_not_of(" \t\r");
    if (first == std::string::npos || line[first] == '#') continue;
    std::istringstream fields(line);
    Action action;
    fields >> action.verb;
    bool ok = true;
    const std::string& v = action.verb;
    if (v == "walk") {
      std::string word;
      fields >> word;
      if (word == "home" || word == "enemy-base" || word == "centre") {
        action.point = word;
      } else {
        std::istringstream xyz(line.substr(line.find(word)));
        ok = bool(xyz >> action.at.x >> action.at.y >> action.at.z) && std::isfinite(action.at.x) &&
             std::isfinite(action.at.y) && std::isfinite(action.at.z);
        std::string rest;
        if (ok && (xyz >> rest)) ok = false;
        // The coordinates were read through xyz, so what is left of them in fields is dropped
        // here; otherwise the check for trailing words below would refuse "walk 10 64 -3".
        fields.str("");
      }
    } else if (v == "aim") {
      action.seconds = 2.f;
      // A failed extraction stores 0 in the variable, so the default has to be put back.
      if (!(fields >> action.seconds)) action.seconds = 2.f;
      // Clears the failure so that the check for trailing words still runs: "aim fast" is refused,
      // not taken as a plain aim.
      fields.clear();
    } else if (v == "fire" || v == "hunt" || v == "wait") {
      ok = bool(fields >> action.seconds) && std::isfinite(action.seconds) && action.seconds >= 0.f;
    } else if (v == "weapon") {
      ok = bool(fields >> action.slot) && action.slot >= 0 && action.slot < WeaponsLoadout::SLOT_COUNT;
    } else if (v != "flag" && v != "loop") {
      ok = false;
    }
    std::string rest;
    if (ok && fields.good() && (fields >> rest)) ok = false;
    if (!ok) {
      error = "line " + std::to_string(number) + ": \"" + line.substr(first) + "\" is not an action";
      return std::nullopt;
    }
    actions.push_back(action);
  }
  return actions;
}

BotScript::BotScript(std::vector<Action> actions) : _actions(std::move(actions)) {}
BotScript::~BotScript() = default;

void BotScript::SetAxis(const std::string& name, float value) {
  if (!InputsManager::IsAxisRegistered(name)) InputsManager::RegisterAxis(name);
  InputsManager::SetAxisValue(name, value);
}

void BotScript::SetButton(const std::string& name, bool pressed) {
  if (!InputsManager::IsButtonRegistered(name)) InputsManager::RegisterButton(name);
  if (pressed || InputsManager::GetButtonStatus(name)) InputsManager::SetButtonValue(name, pressed);
}

void BotScript::SetMove(float vertical, float horizontal) {
  SetAxis("Vertical", vertical);
  SetAxis("Horizontal", horizontal);
}

void BotScript::Release() {
  _status.clear();
  SetMove(0.f, 0.f);
  SetAxis("RotateX", 0.f);
  SetAxis("RotateY", 0.f);
  for (const char* button : {"AttackButton", "JumpButton", "ReloadButton", "DashButton"})
    SetButton(button, false);
}

void BotScript::Restart() {
  _index = 0;
  _flagLeg = 0;
  _route.clear();
  _routeTime = -1e9;
  _actionStart = engine::Time::time();
  _progressTime = engine::Time::time();
  _blindSince = -1.0;
}

void BotScript::Next() {
  ++_index;
  _flagLeg = 0;
  _actionStart = engine::Time::time();
  _route.clear();
  _routeTime = -1e9;
  if (_index < _actions.size() && _actions[_index].verb == "loop") _index = 0;
}

void BotScript::Drive() {
  auto* local = dynamic_cast<LocalPlayer*>(PlayersManager::localPlayer);
  const bool alive = local != nullptr && local->status == PlayerStatus::Playing && !local->isDead() &&
                     MapsManager::activated != nullptr && MapsManager::activated->meta != nullptr &&
                     MapsManager::activated->meta->name != MapsManager::HALL_MAP;
  if (!alive) {
    // Inputs are let go once, on the frame the player drops out of play; later frames out of play
    // write nothing.
    if (_wasAlive) Release();
    _wasAlive = false;
    return;
  }
  if (!_wasAlive) Restart();
  _wasAlive = true;
  // BotPath keeps a reference to its map, so another active map needs a new one. InSight and
  // WalkTo count on _path being there.
  if (_pathMap != MapsManager::activated) {
    _pathMap = MapsManager::activated;
    _path = std::make_unique<BotPath>(*_pathMap);
  }
  // Each frame starts from rest: the action below sets only what it wants held, so an input it
  // does not renew drops out by itself.
  SetMove(0.f, 0.f);
  SetAxis("RotateX", 0.f);
  SetAxis("RotateY", 0.f);
  SetButton("AttackButton", false);
  // Counts down one per frame: a 6 set by WalkTo holds the jump for the next six frames, and
  // values below zero read as released.
  SetButton("JumpButton", _jumpFrames-- > 0);
  // An empty clip is reloaded whatever the action.
  SetButton("ReloadButton", WeaponsLoadout::slot().bulletsLeft <= 0 && WeaponsLoadout::slot().clipsLeft > 0);
  if (_index >= _actions.size()) return;
  if (RunAction(*local, _actions[_index])) Next();
}

// Returns true when the action is over. Walk, flag and weapon also end on a time limit, so a
// blocked way or a refused switch cannot hold up the script; fire, hunt and wait last their full
// time.
bool BotScript::RunAction(LocalPlayer& local, const Action& action) {
  const double elapsed = engine::Time::time() - _actionStart;
  const std::string& v = action.verb;
  if (v == "wait") return elapsed >= action.seconds;
  if (v == "weapon") return !switchWeapon || switchWeapon(local, action.slot) || elapsed > 5.0;
  if (v == "walk") {
    const std::optional<glm::vec3> target = Point(local, action);
    return !target || WalkTo(local, *target, true) || elapsed > 90.0;
  }
  if (v == "flag") {
    Action leg;
    leg.point = _flagLeg == 0 ? "enemy-base" : "home";
    const std::optional<glm::vec3> target = Point(local, leg);
    if (!target) return true;
    if (WalkTo(local, *target, true)) {
      // Dropping the route makes the leg home start with a fresh search on the next frame.
      _route.clear();
      _routeTime = -1e9;
      if (++_flagLeg == 2) return true;
    }
    return elapsed > 180.0;
  }
  PlayerProject* enemy = NearestEnemy(local);
  if (v == "aim") {
    if (enemy == nullptr) return elapsed >= action.seconds;
    return LookAt(local, enemy->position() + glm::vec3(0.f, CHEST, 0.f)) || elapsed >= action.seconds;
  }
  if (v == "hunt" && enemy != nullptr && heldWeaponId >= MELEE_IDS) {
    // A knife: run up to the enemy, then swing while facing it.
    const float apart = glm::distance(local.position(), enemy->position());
    // Runs in until 1.32 apart and swings below 2.2, so the swings begin while still closing. The
    // walk must not turn the look, because LookAt aims at the enemy in the same frame.
    if (apart > MELEE_REACH * 0.6f) WalkTo(local, enemy->position(), false);
    const bool onTarget = LookAt(local, enemy->position() + glm::vec3(0.f, CHEST, 0.f));
    SetButton("AttackButton", onTarget && apart < MELEE_REACH);
    return elapsed >= action.seconds;
  }
  if (v == "fire" || v == "hunt") {
    if (enemy != nullptr) {
      const bool seen = InSight(local, *enemy);
      const glm::vec3 e = enemy->position();
      char text[160];
      std::snprintf(text, sizeof text, "enemy %s at %.1f %.1f %.1f%s, route %zu/%zu, ammo %d+%d",
                    enemy->identify.substr(0, 6).c_str(), e.x, e.y, e.z, seen ? " in sight" : "", _routeStep,
                    _route.size(), WeaponsLoadout::slot().bulletsLeft, WeaponsLoadout::slot().clipsLeft);
      _status = text;
      if (seen || v == "fire") {
        _blindSince = -1.0;  // only an unbroken spell next to an unseen enemy counts
        const bool onTarget = LookAt(local, enemy->position() + glm::vec3(0.f, CHEST, 0.f));
        SetButton("AttackButton", onTarget && seen);
        // Close in while shooting when the enemy is far; step back from one too close to aim at.
        const float apart = Horizontal(local.position(), enemy->position());
        if (v == "hunt" && apart > 12.f) WalkTo(local, enemy->position(), false);
        if (v == "hunt" && apart < 4.f) {
          const glm::vec3 away = local.position() - enemy->position();
          // LookAt has just set _lookYaw toward the enemy, so `away` lies about 180 degrees from
          // it: cos gives -1 and sin 0, a straight step back.
          const float delta = glm::radians(Wrap(YawOf(away) - _lookYaw));
          SetMove(std::cos(delta), std::sin(delta));
        }
      } else {
        const double now = engine::Time::time();
        // Blind time counts only within 1.8 horizontally. After more than 2 seconds there,
        // NearestEnemy skips this enemy for 8 seconds, and the hunt goes to another one or to the
        // enemy base.
        if (Horizontal(local.position(), enemy->position()) > REACH * 1.5f) {
          _blindSince = -1.0;
        } else if (_blindSince < 0.0) {
          _blindSince = now;
        } else if (now - _blindSince > BLIND_WAIT) {
          _shunned = enemy->identify;
          _shunUntil = now + SHUN_FOR;
          _blindSince = -1.0;
        }
        WalkTo(local, enemy->position(), true);
      }
    } else if (v == "hunt") {
      Action leg;
      leg.point = "enemy-base";
      if (const auto target = Point(local, leg)) WalkTo(local, *target, true);
    }
    return elapsed >= action.seconds;
  }
  return true;
}

// An unnamed point is the action's own coordinates. Named ones need a GameMapMeta; on a map
// without it the result is empty and RunAction treats the walk as done. A team other than 2 has
// the first spawn as its home.
std::optional<glm::vec3> BotScript::Point(const LocalPlayer& local, const Action& action) const {
  if (action.point.empty()) return action.at;
  const auto* team = dynamic_cast<const GameMapMeta*>(MapsManager::activated->meta);
  if (team == nullptr) return std::nullopt;
  const glm::vec3 one = CellCentre(team->realTeam1SpawnPos), two = CellCentre(team->realTeam2SpawnPos);
  const bool first = local.teamId() != 2;
  if (action.point == "home") return first ? one : two;
  if (action.point == "enemy-base") return first ? two : one;
  return (one + two) * 0.5f;
}

// Compares squared distances, which rank the same without a root. Players of team 0 do not count
// as enemies, and a non-finite distance is passed over.
PlayerProject* BotScript::NearestEnemy(const LocalPlayer& local) const {
  PlayerProject* best = nullptr;
  float bestDistance = 1e30f;
  for (const auto& entry : PlayersManager::remotePlayers) {
    PlayerProject* p = entry.second;
    if (p == nullptr || p->isDead() || p->teamId() == 0 || p->teamId() == local.teamId() || !p->active())
      continue;
    if (p->identify == _shunned && engine::Time::time() < _shunUntil) continue;
    const glm::vec3 d = p->position() - local.position();
    const float distance = glm::dot(d, d);
    if (std::isfinite(distance) && distance < bestDistance) {
      bestDistance = distance;
      best = p;
    }
  }
  return best;
}

bool BotScript::InSight(const LocalPlayer& local, const PlayerProject& enemy) const {
  const glm::vec3 eye = local.position() + glm::vec3(0.f, EYE, 0.f);
  const glm::vec3 target = enemy.position() + glm::vec3(0.f, CHEST, 0.f);
  return glm::distance(eye, target) <= SIGHT_RANGE && _path->ClearLine(eye, target);
}

// Works out the axis values by inverting the camera's turn formula. With fov 60 and sensitivity 1,
// one axis unit is 1 degree across and 0.5 up or down: a yaw error of 10 asks for 5 degrees, so 5
// on the axis, and an error of 90 is capped at 25. The result judges the error before this frame's
// turn.
bool BotScript::LookAt(LocalPlayer& local, const glm::vec3& target) {
  engine::Transform* camera = local.mcTransform();
  if (camera == nullptr) return false;
  const glm::vec3 eye = camera->position();
  const glm::vec3 want = target - eye;
  const glm::vec3 have = camera->forward();
  const float yaw = Wrap(YawOf(want) - YawOf(have));
  const float pitch = PitchOf(want) - PitchOf(have);
  // The look turns fov * input * 0.5 * sensitivity / 30 degrees per frame across and / 60 up and down.
  const float fov = std::max(1.f, local.mcFov());
  const float s = std::max(0.05f, ControlsSettings::sensitivity());
  // Half the error a frame: the look settles whether one or two components turn on the axis.
  SetAxis("RotateX", std::clamp(yaw * AIM_GAIN, -MAX_TURN, MAX_TURN) / (fov * 0.5f * s / 30.f));
  SetAxis("RotateY", std::clamp(pitch * AIM_GAIN, -MAX_TURN, MAX_TURN) / (fov * 0.5f * s / 60.f));
  _lookYaw = YawOf(want);
  char text[96];
  std::snprintf(text, sizeof text, ", aim off %.1f %.1f", yaw, pitch);
  _status += text;
  return std::fabs(yaw) < ON_TARGET && std::fabs(pitch) < ON_TARGET;
}

// Returns true on arrival without setting a move. Otherwise it heads for the next cell of the
// route, or straight for the target when there is no route, and writes the move axes.
bool BotScript::WalkTo(LocalPlayer& local, const glm::vec3& target, bool faceMove) {
  const glm::vec3 at = local.position();
  if (Horizontal(at, target) < REACH && std::fabs(at.y - target.y) < 2.5f) return true;
  const double now = engine::Time::time();
  const std::optional<Vector3i> goal = _path->StandCell(target + glm::vec3(0.f, 0.5f, 0.f));
  const Vector3i goalCell = goal.value_or(Vector3i::Floor(target));
  const bool stale = _route.empty() || _routeStep >= _route.size() || !(goalCell == _routeGoal);
  // A used-up, missing or outdated route is searched again at most every 0.3 seconds, so an
  // unreachable goal does not cost a search per frame; a route still in use is renewed after 1.5
  // seconds.
  if ((stale && now - _routeTime > 0.3) || now - _routeTime > ROUTE_REFRESH) {
    _routeTime = now;
    _routeGoal = goalCell;
    _route.clear();
    _routeStep = 0;
    if (const std::optional<Vector3i> from = _path->StandCell(at)) _route = _path->Find(*from, goalCell);
  }
  glm::vec3 next = target;
  while (_routeStep < _route.size() && Horizontal(at, CellCentre(_route[_routeStep])) < WAYPOINT_REACH &&
         std::fabs(at.y - float(_route[_routeStep].y)) < 1.2f)
    ++_routeStep;
  if (_routeStep < _route.size()) {
    next = CellCentre(_route[_routeStep]);
    // The 0.1 absorbs feet resting slightly under a block's top: at 63.95 the floor is 64, so a
    // cell at 64 needs no jump and one at 65 does.
    if (_route[_routeStep].y > int(std::floor(at.y + 0.1f))) _jumpFrames = 6;
  }
  // Stuck against something: jump and find the way again.
  if (glm::distance(at, _lastPosition) > 0.3f) {
    _lastPosition = at;
    _progressTime = now;
  } else if (now - _progressTime > 0.8) {
    _jumpFrames = 8;
    _progressTime = now;
    _routeTime = -1e9;
  }
  const glm::vec3 d = next - at;
  const float moveYaw = YawOf(d);
  if (faceMove) {
    glm::vec3 ahead = next;
    ahead.y = at.y + EYE;
    LookAt(local, ahead);
  }
  const engine::Transform* camera = local.mcTransform();
  // Steers by where the camera points now, since LookAt turns only part of the error per frame.
  // The cos and sin of the angle between look and way give a full-length move in any direction, so
  // the course is right even while the look is still turning.
  const float lookYaw = camera != nullptr ? YawOf(camera->forward()) : _lookYaw;
  const float delta = glm::radians(Wrap(moveYaw - lookYaw));
  SetMove(std::cos(delta), std::sin(delta));
  return false;
}
