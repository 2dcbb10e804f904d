#include "frame/HexColors.h"
#include "match/MatchHud.h"
#include "match/MatchRound.h"
#include "match/ProjectRemotePlayer.h"
#include "players/PlayersManager.h"
#include "weapons/WeaponMeta.h"
#include "weapons/WeaponsManager.h"

namespace {

// A nickname is chosen by its owner: escaped, so it can never close or fake the markup around it.
std::string Colored(const std::optional<std::string>& nickName, std::string_view color) {
  return HexColors::Wrap(HexColors::EscapeMarkup(nickName.value_or("")), color);
}

void SystemLine(const std::string& line) {
  if (PlayersManager::addSystemMessage) PlayersManager::addSystemMessage(line);
}

bool HasFlatIcon(int weaponId) {
  const WeaponMeta* meta = WeaponsManager::Get(weaponId);
  return meta != nullptr && meta->iconFlat != nullptr;
}

using Piece = MatchHud::MediaPiece;

Piece Text(std::string text) {
  return {Piece::Kind::Text, std::move(text), 0};
}

}  // namespace

// The owner has died; killedByPlayerId names the killer, or the owner itself for a death without one.
void ProjectRemotePlayer::DoKillAccounting(bool isHeadShoot) {
  _deathCounted = true;
  // Every device counts every proxy's death for the other team; the master's snapshot then holds.
  ServerData& round = MatchRound::serverData();
  if (teamId() == 1) ++round.skellsKills;
  if (teamId() == 2) ++round.tavorsKills;

  if (*killedByPlayerId == identify) {
    SystemLine(Colored(nickName, HexColors::YELLOW) + " [FF5555]has fallen down and died.[-]");
    return;
  }
  PlayerProject* killer = PlayersManager::GetPlayerByIdentify(*killedByPlayerId);
  // No damage passes between mates: a mate named as the killer is a claim nobody is credited for.
  if (killer != nullptr && killer->teamId() == teamId()) killer = nullptr;
  if (killer == nullptr) {
    SystemLine(Colored(nickName, HexColors::YELLOW) + " [FF5555]is dead.[-]");
    return;
  }
  DoKillLines(killer, isHeadShoot);
}

void ProjectRemotePlayer::DoKillLines(PlayerProject* killer, bool isHeadShoot) {
  PlayerProject* local = PlayersManager::localPlayer;
  if (killer == local) {
    ++local->matchKills;
    if (addProfileKill) addProfileKill();
    const std::string victim = Colored(nickName, HexColors::RED);
    const int weapon = local->equipedWeapon();
    if (HasFlatIcon(weapon)) {
      std::vector<Piece> pieces{Text("[FFFF55]You[-]"), {Piece::Kind::WeaponIcon, {}, weapon}};
      if (isHeadShoot) pieces.push_back({Piece::Kind::Sprite, "HeadShot", 0});
      pieces.push_back(Text(victim));
      MatchHud::AddMediaMessage(pieces, MatchHud::Filter::System);
    } else {
      SystemLine("[FFFF55]You [FF5555]killed [-]" + victim + "[-]");
    }
    const bool revenge = local->lastKilledByPlayerId == identify;
    local->lastKilledByPlayerId.reset();
    if (revenge && isHeadShoot) {
      DoPlay2DSound("headshot");
      MatchHud::ShowIndicators({"IconHeadShot", "IconRevenge"});
    } else if (isHeadShoot) {
      DoPlay2DSound("headshot");
      MatchHud::ShowIndicators({"IconHeadShot"});
    } else if (revenge) {
      DoPlay2DSound("revage");
      MatchHud::ShowIndicators({"IconRevenge"});
    }
    return;
  }
  auto colored = [local](const PlayerProject& p) {
    const bool mate = local != nullptr && p.teamId() == local->teamId();
    return Colored(p.nickName, mate ? HexColors::GREEN : HexColors::RED);
  };
  const std::string killerName = colored(*killer), victimName = colored(*this);
  const int weapon = killer->equipedWeapon();
  if (HasFlatIcon(weapon)) {
    std::vector<Piece> pieces{Text("[55FF55]System:[-] " + killerName),
                              {Piece::Kind::WeaponIcon, {}, weapon}};
    if (isHeadShoot) pieces.push_back({Piece::Kind::Sprite, "HeadShot", 0});
    pieces.push_back(Text(victimName));
    MatchHud::AddMediaMessage(pieces, MatchHud::Filter::System);
  } else {
    SystemLine(killerName + " [FF5555]killed[-] " + victimName);
  }
}
