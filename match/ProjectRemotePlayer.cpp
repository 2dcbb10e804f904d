#include "match/ProjectRemotePlayer.h"

#include <algorithm>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/SceneObject.h"
#include "frame/sound/VEAudioPlayer.h"
#include "match/MatchHud.h"
#include "match/MatchRound.h"
#include "match/ProjectRemotePlayerChecks.h"
#include "players/PlayersManager.h"
#include "weapons/MobPlayer.h"
#include "weapons/MobPlayerAvatar.h"
#include "weapons/MobSkin.h"
#include "weapons/MobSkinsManager.h"
#include "weapons/WeaponControllerTpv.h"

namespace {

using Checks = ProjectRemotePlayerChecks;

constexpr const char* PLAYER_KIND = "Player";
constexpr const char* CAPE_KIND = "Cape";
constexpr const char* BANNER_KIND = "Banner";
constexpr glm::vec4 WHITE(1.0f);

}  // namespace

ProjectRemotePlayer::ProjectRemotePlayer() = default;

void ProjectRemotePlayer::ResetHooks() {
  addProfileKill = {};
  acceptRemoteHit = {};
}

std::string ProjectRemotePlayer::ReceivedSkinKey(const std::string& id, const std::string& name) {
  // The sender's identity as the rooms service stamped it, then the name it gave: the same name the
  // in-room skins message files a sender's skins under, so a skin sent either way is found here.
  return id + "/" + name;
}

void ProjectRemotePlayer::DoForgetReceivedSkin(const std::string& kind,
                                               const std::optional<std::string>& name) {
  if (identify.empty() || !name) return;
  // No local skin has a name of this form, so what is found is this sender's.
  if (auto skin = MobSkinsManager::GetSkinFromAllAvailable(kind, ReceivedSkinKey(identify, *name)))
    MobSkinsManager::DelRemoteSkin(kind, skin);
}

void ProjectRemotePlayer::CleanVEComponent() {
  // The skins this sender sent and wears go with it: a room's comings and goings cannot grow the registry.
  DoForgetReceivedSkin(PLAYER_KIND, _receivedSkin);
  DoForgetReceivedSkin(CAPE_KIND, _receivedCape);
  DoForgetReceivedSkin(PLAYER_KIND, skinName);
  DoForgetReceivedSkin(CAPE_KIND, _capeSkinName);
  RemotePlayer::CleanVEComponent();
  _networkActions.clear();
  _deathCounted = false;
  _receivedSkin.reset();
  _receivedCape.reset();
  kills = beKills = wins = loses = 0;
}

MobPlayer* ProjectRemotePlayer::avatarMob() const {
  auto* avatar = dynamic_cast<MobPlayerAvatar*>(_mainMob);
  return avatar != nullptr ? avatar->mob() : nullptr;
}

WeaponController* ProjectRemotePlayer::weaponController() const {
  return dynamic_cast<WeaponController*>(_controller);
}

void ProjectRemotePlayer::AttachPlayerData(const std::string& id, const NetworkPlayerData& data) {
  identify = id;
  if (data.skin && data.skinData) AddReceivedSkin(PLAYER_KIND, *data.skin, *data.skinData);
  if (data.capeSkin && data.capeSkinData) AddReceivedSkin(CAPE_KIND, *data.capeSkin, *data.capeSkinData);
  NetworkPlayerData named;
  named.nickName = Checks::Bounded(data.nickName, Checks::MAX_NAME_BYTES);
  RemotePlayer::AttachPlayerData(id, named);
}

bool ProjectRemotePlayer::AddReceivedSkin(const std::string& kind, const std::string& name,
                                          const std::vector<uint8_t>& png) {
  const bool isPlayer = kind == PLAYER_KIND;
  if ((!isPlayer && kind != CAPE_KIND) || identify.empty() || name.empty() ||
      name.size() > Checks::MAX_SKIN_NAME_BYTES || png.empty() || png.size() > MobSkin::MAX_FILE_BYTES)
    return false;
  // Decoded first: a picture that does not decode is not filed at all (the registry would keep an entry
  // without a name that no later skin replaces).
  if (MobSkin::TextureFromBytes(png) == nullptr) return false;
  // One skin per kind and sender: the one sent before goes.
  std::optional<std::string>& sent = isPlayer ? _receivedSkin : _receivedCape;
  if (sent != name) DoForgetReceivedSkin(kind, sent);
  MobSkinsManager::AddRemoteSkin(kind, ReceivedSkinKey(identify, name), png);
  sent = name;
  // The same name worn already shows the old picture: the next message puts the new one on.
  if (isPlayer && skinName == name) skinName.reset();
  if (!isPlayer && _capeSkinName == name) _capeSkinName.reset();
  return true;
}

std::string ProjectRemotePlayer::SkinLookupName(const std::string& kind, const std::string& name) const {
  // The device's own skins first, then only those this sender sent: never another player's.
  if (MobSkinsManager::GetSkinFromLocal(kind, name) != nullptr) return name;
  const std::string key = ReceivedSkinKey(identify, name);
  return MobSkinsManager::GetSkinFromAllAvailable(kind, key) != nullptr ? key : std::string();
}

// The order matters: the banner reads the team before this message's team applies, the death places the
// proxy at the target given just before, the kill accounting reads the team the message gives.
void ProjectRemotePlayer::SetNetworkMsg(const NetworkMsg& msg) {
  ping = msg.ping;
  const std::optional<std::string> name = Checks::Bounded(msg.nickName, Checks::MAX_NAME_BYTES);
  if (name != nickName) {
    nickName = name;
    if (_hud != nullptr) _hud->text(name.value_or(""));
  }
  const int teamBefore = teamId();
  DoApplySkins(msg);
  DoApplyBanner(Checks::Bounded(msg.bannerSkin, Checks::MAX_SKIN_NAME_BYTES), teamBefore);
  if (Checks::IsWeaponAllowed(msg.weaponId, Checks::RoomMode())) DoApplyWeapon(msg.weaponId);

  if (Checks::IsPlayablePosition(msg.positionX, msg.positionY, msg.positionZ))
    _remotePosition = glm::vec3(msg.positionX, msg.positionY, msg.positionZ);
  _targetMoveSpeed = Checks::IsFinite(msg.targetMoveSpeed)
                         ? std::clamp(msg.targetMoveSpeed, 0.0f, Checks::MAX_MOVE_SPEED)
                         : 0.0f;
  _instantMoveTo = msg.instantMoveTo;
  if (Checks::IsStatus(msg.status) && static_cast<PlayerStatus>(msg.status) != status) {
    status = static_cast<PlayerStatus>(msg.status);
    _instantMoveTo = true;
  }
  if (msg.isDead != isDead()) {
    isDead(msg.isDead);
    if (!msg.isDead) _deathCounted = false;  // a new life
    _instantMoveTo = true;
    PlaceAt(_remotePosition);
  } else if (_instantMoveTo) {
    PlaceAt(_remotePosition);
  }

  if (Checks::IsFinite(msg.headPitch) && Checks::IsFinite(msg.headYaw)) {
    if (rotationYaw != nullptr)
      rotationYaw->SetLocalRotation(glm::angleAxis(glm::radians(msg.headYaw), glm::vec3(0.0f, 1.0f, 0.0f)));
    if (rotationPitch != nullptr)
      rotationPitch->SetLocalRotation(
          glm::angleAxis(glm::radians(msg.headPitch), glm::vec3(1.0f, 0.0f, 0.0f)));
    _headDirection = glm::vec2(msg.headPitch, msg.headYaw);
  }
  _isJumping = msg.isJumping;
  _isSneaking = msg.isSneaking;
  _isDashing = msg.isDashing;

  if (msg.chatMessage && !msg.chatMessage->empty() && !MatchHud::ChatDisabled())
    MatchHud::AddChatMessage(nickName.value_or(""),
                             Checks::CapCharacters(*msg.chatMessage, Checks::MAX_CHAT_CHARACTERS));
  DoApplySnapshot(msg);

  if (Checks::IsFinite(msg.lapsedTime)) _lapsedTime = msg.lapsedTime;
  kills = msg.kills;
  beKills = msg.bekills;
  wins = msg.wins;
  loses = msg.loses;
  matchKills = msg.matchKills;
  matchBeKills = msg.matchBeKills;
  isBeProtected(msg.isProtected);
  if (Checks::IsTeam(msg.teamId, status == PlayerStatus::Playing)) teamId(msg.teamId);
  const PlayerProject* local = PlayersManager::localPlayer;
  if (_hud != nullptr) _hud->UpdateTeamId(teamId(), local != nullptr && teamId() == local->teamId());

  const std::optional<std::string> killer = Checks::Bounded(msg.killedByPlayerId, Checks::MAX_IDENTIFY_BYTES);
  if (killer != killedByPlayerId) killedByPlayerId = killer;
  // Once per death: a killer named again, or renamed, while the proxy stays dead counts nothing more.
  if (isDead() && !_deathCounted && status == PlayerStatus::Playing && killedByPlayerId &&
      !killedByPlayerId->empty())
    DoKillAccounting(msg.isHeadShoot);

  if (WeaponController* controller = weaponController())
    if (controller->meta != nullptr && controller->meta->shootSettings.projectileWeapon)
      controller->RefreshProjectileStatus(msg.bulletsLeft);
  DoQueueActions(msg);
}

void ProjectRemotePlayer::DoApplySkins(const NetworkMsg& msg) {
  MobPlayer* mob = avatarMob();
  if (mob == nullptr) return;
  const std::optional<std::string> skin = Checks::Bounded(msg.skinName, Checks::MAX_SKIN_NAME_BYTES);
  if (skin && skin != skinName) {
    // Not yet known: nothing changes, and the next message tries again.
    const std::string lookup = SkinLookupName(PLAYER_KIND, *skin);
    const auto found =
        lookup.empty() ? nullptr : MobSkinsManager::GetSkinFromAllAvailable(PLAYER_KIND, lookup);
    if (found != nullptr && found->skin != nullptr) {
      mob->skinTexture(found->skin);
      skinName = skin;
    }
  }
  const std::optional<std::string> cape = Checks::Bounded(msg.capeSkin, Checks::MAX_SKIN_NAME_BYTES);
  if (cape != _capeSkinName) {
    const std::string lookup = cape ? SkinLookupName(CAPE_KIND, *cape) : std::string();
    if (!lookup.empty() && MobSkinsManager::GetSkinFromAllAvailable(CAPE_KIND, lookup) != nullptr) {
      mob->SetEquipedCape(lookup);
      _capeSkinName = cape;
    } else {
      mob->SetEquipedCape("");
      _capeSkinName.reset();
    }
  }
}

void ProjectRemotePlayer::DoApplyBanner(const std::optional<std::string>& banner, int teamBefore) {
  MobPlayer* mob = avatarMob();
  if (mob == nullptr || banner == _bannerSkinName) return;
  // Banners are the device's own skins; a peer never sends one.
  if (banner && MobSkinsManager::GetSkinFromLocal(BANNER_KIND, *banner) != nullptr) {
    _bannerSkinName = banner;
    const PlayerProject* local = PlayersManager::localPlayer;
    // A mate of the local player carries the enemy's flag; an enemy carries the local player's.
    const bool mate = local != nullptr && teamBefore == local->teamId();
    mob->SetEquipedBanner(mate ? "enemy" : "team");
  } else {
    mob->SetEquipedBanner("");
    _bannerSkinName.reset();
  }
}

void ProjectRemotePlayer::DoApplyWeapon(int weaponId) {
  MobPlayer* mob = avatarMob();
  if (mob == nullptr || weaponId == _equipedWeapon) return;
  _equipedWeapon = weaponId;
  _mainMob->SetEquipedWeapon(weaponId);
  _controller = mob->sceneObject()->GetComponentInChildren<WeaponControllerTpv>(true);
}

void ProjectRemotePlayer::DoApplySnapshot(const NetworkMsg& msg) {
  // Only the master's copy of the round counts; the service names the master, and this proxy's identity
  // is the sender the service stamped on the message.
  if (!msg.server || !isMaster()) return;
  NetworkServer snapshot = *msg.server;
  snapshot.tavorsFlagCarrier = Checks::Bounded(snapshot.tavorsFlagCarrier, Checks::MAX_IDENTIFY_BYTES);
  snapshot.skellsFlagCarrier = Checks::Bounded(snapshot.skellsFlagCarrier, Checks::MAX_IDENTIFY_BYTES);
  snapshot.bombCarrier.reset();
  MatchRound::serverData().deserialize(snapshot);
}

void ProjectRemotePlayer::DoAvatarDead(bool dead) {
  MobPlayer* mob = avatarMob();
  if (mob == nullptr) return;
  mob->motor->isDead = dead;
  if (!dead) mob->skinColor(WHITE);
}

void ProjectRemotePlayer::DoPlay2DSound(const std::string& sound) {
  VEAudioPlayer::Play2DSound(sound);
}
