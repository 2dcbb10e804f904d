/*
 * Keeps the score, clock and flag carriers of a round and works out its winner. The deciding
 * device calls UpdateServerLogic, which advances the clock and tests the end conditions in a fixed
 * order, while serialize and deserialize carry the state to other devices. Carrier changes made by
 * the flag rules or by a snapshot pass through the two setters, which also announce them. Players
 * are read afresh from the context on each look-up, and carriers are stored by identify, not by
 * pointer.
 */
#include "players/ServerData.h"

#include "frame/HexColors.h"
#include "world/GameMapMeta.h"
#include "world/MapData.h"
#include "world/MapsManager.h"

namespace {

constexpr std::string_view ENEMY_COLOR = "FF5555";
constexpr std::string_view FRIEND_COLOR = "55FF55";

// A nickname is chosen by its owner: escaped so that it can never close or fake the markup around it.
std::string ColoredName(const std::string& nickName, std::string_view color) {
  // Escaping comes before wrapping; the other way round, the colour tags added here would be
  // escaped too.
  return HexColors::Wrap(HexColors::EscapeMarkup(nickName), color);
}

}  // namespace

const NetworkServer& ServerData::serialize() {
  _serverData.gameTimeLeft = timer.secondsLeft;
  _serverData.tavorsKills = tavorsKills;
  _serverData.skellsKills = skellsKills;
  _serverData.tavorsFlagCarrier = _tavorsFlagCarrier;
  _serverData.skellsFlagCarrier = _skellsFlagCarrier;
  return _serverData;
}

void ServerData::deserialize(const NetworkServer& snapshot) {
  int minutes = context ? context->roomTime() : 0;
  // The full length comes from the room and the remaining time from the snapshot: 5 minutes give
  // 300 seconds beside gameTimeLeft.
  timer.ResetCountDownTimer(minutes * 60, snapshot.gameTimeLeft);
  tavorsKills = snapshot.tavorsKills;
  skellsKills = snapshot.skellsKills;
  SetTavorsFlagCarrier(snapshot.tavorsFlagCarrier);
  SetSkellsFlagCarrier(snapshot.skellsFlagCarrier);
}

bool ServerData::isCarrier(const std::string& identify) const {
  return (_tavorsFlagCarrier && *_tavorsFlagCarrier == identify) ||
         (_skellsFlagCarrier && *_skellsFlagCarrier == identify);
}

void ServerData::SetTavorsFlagCarrier(const std::optional<std::string>& carrier) {
  // Snapshots repeat the same carrier, so an unchanged value returns before any sound or message.
  if (carrier == _tavorsFlagCarrier) return;
  const RoundPlayer* found = carrier && !carrier->empty() ? GetPlayerByIdentify(*carrier) : nullptr;
  _tavorsFlagCarrier = carrier;
  DoAnnounceCarrier(1, found);
}

void ServerData::SetSkellsFlagCarrier(const std::optional<std::string>& carrier) {
  if (carrier == _skellsFlagCarrier) return;
  const RoundPlayer* found = carrier && !carrier->empty() ? GetPlayerByIdentify(*carrier) : nullptr;
  _skellsFlagCarrier = carrier;
  DoAnnounceCarrier(2, found);
}

// flagTeam is the team that owns the flag, not the carrier's team; a null carrier means the flag
// went home. A local player outside teams 1 and 2 gets no announcement.
void ServerData::DoAnnounceCarrier(int flagTeam, const RoundPlayer* carrier) {
  if (!context) return;
  const RoundPlayer* local = context->localPlayer();
  if (!local || (local->teamId != 1 && local->teamId != 2)) return;
  bool ownFlag = local->teamId == flagTeam;
  if (!carrier) {
    context->Play2DSound("flag_return");
    context->AddSystemMessage(ownFlag ? "[55FF55]Your team's flag is returned.[-]"
                                      : "[FF5555]Enemy's flag is returned.[-]");
  } else if (ownFlag) {
    context->Play2DSound("team_taken");
    context->AddSystemMessage("[FF5555]Enemy[-] " + ColoredName(carrier->nickName, ENEMY_COLOR) +
                              " [FF5555]taken your team's flag![-]");
  } else {
    context->Play2DSound("enemy_taken");
    // Compares pointers, so the context must hand out the same object for the local player on both
    // calls.
    if (carrier == local)
      context->AddSystemMessage("[55FF55]You take enemy's flag![-]");
    else
      context->AddSystemMessage("[55FF55]Teammate[-] " + ColoredName(carrier->nickName, FRIEND_COLOR) +
                                " [55FF55]taken enemy's flag![-]");
  }
}

void ServerData::ResetServerData() {
  tavorsKills = skellsKills = 0;
  // Cleared directly instead of through the setters, so a new round does not announce returned
  // flags.
  _tavorsFlagCarrier.reset();
  _skellsFlagCarrier.reset();
  timer.ResetCountDownTimer((context ? context->roomTime() : 0) * 60);
  const MapData* shown = MapsManager::activated;
  const auto* teamMap = shown ? dynamic_cast<const GameMapMeta*>(shown->meta) : nullptr;
  // On any other map the flag homes keep their former values.
  if (teamMap) {
    const glm::vec3 cellCentre(0.5f, 0.0f, 0.5f);
    // A spawn cell (12, 5, 30) gives the home (12.5, 5, 30.5): centred in x and z, with the height
    // unchanged.
    _tavorsFlagPos = glm::vec3(teamMap->realTeam1SpawnPos) + cellCentre;
    _skellsFlagPos = glm::vec3(teamMap->realTeam2SpawnPos) + cellCentre;
  }
}

std::optional<std::string> ServerData::UpdateServerLogic() {
  timer.UpdateCountDownTimer();
  if (timer.secondsElapsed() < SECONDS_BEFORE_RULES) return std::nullopt;

  const RoundPlayer* local = context ? context->localPlayer() : nullptr;
  int localTeam = local ? local->teamId : 0;
  // With no other device in the room, a local player on team 1 or 2 wins with a single kill;
  // without a kill it is a draw.
  if (!context || context->remotePlayers().empty())
    return local && local->matchKills >= 1 ? std::to_string(localTeam) : "0";

  int enemyTeam = localTeam == 1 ? 2 : 1;
  // The same rule for a room without opponents, but counted by team: a local player on team 2 with
  // skellsKills at 3 gives "2".
  if (!GetPlayerWhere([&](const RoundPlayer& p) { return p.teamId == enemyTeam; })) {
    int teamKills = localTeam == 1 ? tavorsKills : skellsKills;
    return teamKills >= 1 ? std::to_string(localTeam) : "0";
  }

  // Tested before the mode, so once time is up a flag match is settled by DoTimeUp too and not by
  // a capture.
  if (timer.secondsLeft <= 0) return DoTimeUp();

  switch (context->roomMode()) {
    case GameMode::Knife:
    case GameMode::Team: {
      int target = context->roomMode() == GameMode::Knife ? KNIFE_KILL_TARGET : TEAM_KILL_TARGET;
      if (tavorsKills >= target) return "1";
      if (skellsKills >= target) return "2";
      return std::nullopt;
    }
    case GameMode::Flag:
      return DoFlagRules();
  }
  return std::nullopt;  // a mode this game does not know
}

// Ties fall through in steps: more kills, then fewer deaths, then fewer members, then a draw. At
// 30 kills each, 32 deaths against 30 give "2"; with equal deaths, 3 members against 4 give "1".
std::optional<std::string> ServerData::DoTimeUp() const {
  if (tavorsKills != skellsKills) return tavorsKills > skellsKills ? "1" : "2";
  int deaths[3] = {0, 0, 0};
  int members[3] = {0, 0, 0};
  for (const RoundPlayer* p : AllPlayers()) {
    // Also guards the array index, since only 1 and 2 are counted.
    if (p->teamId != 1 && p->teamId != 2) continue;
    deaths[p->teamId] += p->matchBeKills;
    ++members[p->teamId];
  }
  if (deaths[1] != deaths[2]) return deaths[1] < deaths[2] ? "1" : "2";
  if (members[1] != members[2]) return members[1] < members[2] ? "1" : "2";
  return "0";
}

// Each flag goes through the same steps: a living opponent near its home takes it, a dead or
// departed carrier loses it, and a carrier near their own team's home wins. The carrier is looked
// up again on each call, so a player who left is found as null.
std::optional<std::string> ServerData::DoFlagRules() {
  if (!isTavorsFlagTaken()) {
    const RoundPlayer* taker = GetPlayerWhere(
        [&](const RoundPlayer& p) { return !p.isDead && p.teamId == 2 && IsNear(p, _tavorsFlagPos); });
    if (taker) SetTavorsFlagCarrier(taker->identify);
  }
  if (isTavorsFlagTaken()) {
    const RoundPlayer* carrier = GetPlayerByIdentify(*_tavorsFlagCarrier);
    if (!carrier || carrier->isDead)
      SetTavorsFlagCarrier(std::nullopt);
    else if (IsNear(*carrier, _skellsFlagPos))
      return "2";
  }

  if (!isSkellsFlagTaken()) {
    const RoundPlayer* taker = GetPlayerWhere(
        [&](const RoundPlayer& p) { return !p.isDead && p.teamId == 1 && IsNear(p, _skellsFlagPos); });
    if (taker) SetSkellsFlagCarrier(taker->identify);
  }
  if (!isSkellsFlagTaken()) return std::nullopt;
  const RoundPlayer* carrier = GetPlayerByIdentify(*_skellsFlagCarrier);
  if (!carrier || carrier->isDead) {
    SetSkellsFlagCarrier(std::nullopt);
    return std::nullopt;
  }
  if (IsNear(*carrier, _tavorsFlagPos)) return "1";
  return std::nullopt;
}

bool ServerData::IsNear(const RoundPlayer& player, const glm::vec3& home) {
  glm::vec3 d = player.position - home;
  // Height is ignored. An offset of 1 and 1.5 gives 3.25 and is near; 1.5 and 1.5 gives 4.5 and is
  // not.
  return d.x * d.x + d.z * d.z <= FLAG_REACH_SQR;
}

const RoundPlayer* ServerData::GetPlayerByIdentify(const std::string& identify) const {
  return GetPlayerWhere([&](const RoundPlayer& p) { return p.identify == identify; });
}

std::vector<const RoundPlayer*> ServerData::AllPlayers() const {
  std::vector<const RoundPlayer*> all;
  if (!context) return all;
  if (const RoundPlayer* local = context->localPlayer()) all.push_back(local);
  // Null entries are dropped because the look-ups dereference every pointer in this list.
  for (const RoundPlayer* p : context->remotePlayers())
    if (p) all.push_back(p);
  return all;
}
