#include "match/MatchHud.h"
#include "match/ProjectRemotePlayer.h"
#include "network/NetworkRoom.h"
#include "tests/weapons/WeaponFixture.h"
#include "weapons/MobBanner.h"
#include "weapons/MobCape.h"
#include "weapons/MobPlayerAvatar.h"
#include "weapons/WeaponControllerTpv.h"

// A proxy with its avatar from the character pool among the weapons of our catalogue: what the state
// message puts on the avatar, and the shots it replays.
class RemoteAvatarTest : public WeaponTest {
 protected:
  void SetUp() override {
    WeaponTest::SetUp();
    PlayerBase::takeAvatar = [](PlayerBase& p) { return MobPlayerAvatar::Take(p); };
    proxy =
        engine::SceneObject::Create("proxy", &persistent->transform())->AddComponent<ProjectRemotePlayer>();
    proxy->InitVEComponent();
    proxy->CleanVEComponent();
    NetworkPlayerData data;
    data.nickName = "Pia";
    proxy->AttachPlayerData("pia", data);
    PlayersManager::remotePlayers.emplace_back("pia", proxy);
    ASSERT_NE(mob(), nullptr);
  }
  void TearDown() override {
    PlayersManager::remotePlayers.clear();
    PlayerBase::takeAvatar = {};
    NetworkRoom::room.reset();
    WeaponTest::TearDown();
  }

  MobPlayer* mob() const {
    auto* avatar = dynamic_cast<MobPlayerAvatar*>(proxy->_mainMob);
    return avatar != nullptr ? avatar->mob() : nullptr;
  }
  NetworkMsg Msg() const {
    NetworkMsg msg;
    msg.nickName = "Pia";
    msg.status = uint8_t(PlayerStatus::Playing);
    msg.teamId = 2;
    msg.positionX = 40, msg.positionY = 1, msg.positionZ = 40;
    msg.instantMoveTo = true;
    return msg;
  }

  ProjectRemotePlayer* proxy = nullptr;
};

// The weapon in the avatar's hand and its controller; a room of knives takes no other weapon.
TEST_F(RemoteAvatarTest, TheWeaponFollowsTheMessageWithinTheRoomsMode) {
  NetworkMsg msg = Msg();
  msg.weaponId = RIFLE;
  proxy->SetNetworkMsg(msg);
  EXPECT_EQ(proxy->equipedWeapon(), RIFLE);
  EXPECT_EQ(mob()->equipedWeapon(), RIFLE);
  auto* tpv = dynamic_cast<WeaponControllerTpv*>(proxy->_controller);
  ASSERT_NE(tpv, nullptr);
  EXPECT_EQ(tpv->meta->id, RIFLE);
  msg.weaponId = 4242;
  proxy->SetNetworkMsg(msg);
  EXPECT_EQ(proxy->equipedWeapon(), RIFLE) << "an id the catalogue does not have";

  NetworkRoomData room;
  room.mode = GameMode::Knife;
  NetworkRoom::room = room;
  msg.weaponId = KNIFE;
  proxy->SetNetworkMsg(msg);
  EXPECT_EQ(proxy->equipedWeapon(), KNIFE);
  msg.weaponId = SHOTGUN;
  proxy->SetNetworkMsg(msg);
  EXPECT_EQ(proxy->equipedWeapon(), KNIFE) << "no gun in a knife round";
}

// A replayed shot swings the arm and flies real ammunition owned by the proxy, seen on this device.
TEST_F(RemoteAvatarTest, ReplayedShotsFlyOwnedByTheProxy) {
  NetworkMsg msg = Msg();
  msg.weaponId = PISTOL;
  msg.lapsedTime = 5.0f;
  NetworkMsgAction shot;
  shot.time = 5.0f;
  shot.kind = NetworkMsgActionFireNormal{40, 2, 40, 0, 0, -1};
  msg.actions = {shot};
  proxy->SetNetworkMsg(msg);
  sounds.clear();
  proxy->DoReplayActions(DT);
  EXPECT_EQ(Busy<BulletSimple>(), 1);
  for (BulletSimple* b : ObjectsPool<BulletSimple>::instance().cache())
    if (b->active()) {
      EXPECT_EQ(b->owner(), proxy);
    }
  EXPECT_TRUE(mob()->motor->isAttacking()) << "the arm swings";
  EXPECT_EQ(sounds.size(), 1u) << "the shot's sound";
}

// A replayed shot that meets a player on this device shows the hit there but carries no damage: the
// victim's device counts the owner's hit action instead, so one shot never damages twice.
TEST_F(RemoteAvatarTest, ReplayedAmmunitionOnlyShows) {
  TargetPlayer* victim = AddPlayer("victim", 1, {40, 1, 30});
  NetworkMsg msg = Msg();
  msg.weaponId = PISTOL;
  msg.lapsedTime = 5.0f;
  NetworkMsgAction shot;
  shot.time = 5.0f;
  shot.kind = NetworkMsgActionFireNormal{40, 2, 38, 0, 0, -1};
  msg.actions = {shot};
  proxy->SetNetworkMsg(msg);
  proxy->DoReplayActions(DT);
  Frames(10);
  ASSERT_EQ(victim->hits.size(), 1u);
  EXPECT_EQ(victim->hits[0].sender, proxy);
  EXPECT_EQ(victim->hits[0].damage, 0.0f);
}

// Shots from outside any map or along no direction are not fired; a pellets shot keeps its good pellets.
TEST_F(RemoteAvatarTest, ForgedShotsAreNotFired) {
  NetworkMsg msg = Msg();
  msg.weaponId = SHOTGUN;
  proxy->SetNetworkMsg(msg);
  auto fire = [&](NetworkMsgAction::Kind kind) {
    NetworkMsgAction action;
    action.kind = std::move(kind);
    msg.actions = {action};
    proxy->SetNetworkMsg(msg);
    proxy->DoReplayActions(DT);
    const int busy = Busy<BulletSimple>() + Busy<BulletProjectile>();
    Ammos::ResetPools();
    Ammos::CreatePools(&persistent->transform());
    return busy;
  };
  EXPECT_EQ(fire(NetworkMsgActionFireNormal{1e30f, 2, 40, 0, 0, 1}), 0);
  EXPECT_EQ(fire(NetworkMsgActionFireNormal{40, 2, 40, 0, 0, 0}), 0) << "no direction";
  EXPECT_EQ(fire(NetworkMsgActionFireNormal{40, 2, 40, 0, 3e38f, 0}), 0)
      << "a direction no float length holds";
  EXPECT_EQ(fire(NetworkMsgActionFireProjectile{0, 40, -1e30f, 40, 0, 0, 1}), 0);
  NetworkMsgActionFirePellets pellets;
  pellets.pellets = {{40, 2, 40, 0, 0, 1}, {40, 2, 1e20f, 0, 0, 1}, {40, 2, 40, 0.1f, 0, 1}};
  EXPECT_EQ(fire(pellets), 2);
  EXPECT_EQ(fire(NetworkMsgActionFireNormal{40, 2, 40, 0, 0, 1}), 1) << "a shot of this game flies";
}

// Skins: a received skin is worn once it is known, under the sender's own announcement only; a cape
// nobody has comes off; a banner shows the flag the carrier holds.
TEST_F(RemoteAvatarTest, SkinsCapesAndBanners) {
  const auto before = mob()->skinTexture();
  NetworkMsg msg = Msg();
  msg.skinName = "Custom";
  proxy->SetNetworkMsg(msg);
  EXPECT_EQ(mob()->skinTexture(), before) << "not yet known: unchanged";
  EXPECT_FALSE(proxy->skinName.has_value());

  const std::vector<uint8_t> png = engine::Texture2D(64, 64, engine::Color32{9, 9, 9, 255}).EncodePNG();
  ASSERT_TRUE(proxy->AddReceivedSkin("Player", "Custom", png));
  proxy->SetNetworkMsg(msg);
  EXPECT_EQ(proxy->skinName, "Custom");
  ASSERT_NE(mob()->skinTexture(), nullptr);
  EXPECT_EQ(mob()->skinTexture()->height(), 64) << "tried again and worn";

  // Another player's skin of the same name is not this player's; one the skins message filed under this
  // sender is.
  msg.skinName = "Theirs";
  MobSkinsManager::AddRemoteSkin("Player", ProjectRemotePlayer::ReceivedSkinKey("someone", "Theirs"), png);
  proxy->SetNetworkMsg(msg);
  EXPECT_EQ(proxy->skinName, "Custom");
  MobSkinsManager::AddRemoteSkin("Player", ProjectRemotePlayer::ReceivedSkinKey("pia", "Theirs"), png);
  proxy->SetNetworkMsg(msg);
  EXPECT_EQ(proxy->skinName, "Theirs");

  msg.capeSkin = "a1";
  proxy->SetNetworkMsg(msg);
  EXPECT_EQ(proxy->_capeSkinName, "a1");
  EXPECT_TRUE(mob()->_mobCape->bipedCloak->isVisible());
  msg.capeSkin = "nobody's";
  proxy->SetNetworkMsg(msg);
  EXPECT_FALSE(proxy->_capeSkinName.has_value());
  EXPECT_FALSE(mob()->_mobCape->bipedCloak->isVisible());

  // The proxy is of team 2; a local player of team 2 sees a mate carrying the enemy's flag.
  PlayersManager::localPlayer->teamId(2);
  msg.bannerSkin = "team";
  proxy->SetNetworkMsg(msg);
  EXPECT_EQ(proxy->_bannerSkinName, "team");
  EXPECT_EQ(mob()->_mobBanner->skinTexture(), MobSkinsManager::GetSkinFromLocal("Banner", "enemy")->skin);
  msg.bannerSkin.reset();
  proxy->SetNetworkMsg(msg);
  PlayersManager::localPlayer->teamId(1);
  msg.bannerSkin = "team";
  proxy->SetNetworkMsg(msg);
  EXPECT_EQ(mob()->_mobBanner->skinTexture(), MobSkinsManager::GetSkinFromLocal("Banner", "team")->skin)
      << "an enemy carries the local player's flag";
}

// With a weapon that has a flat icon, a kill is a media line of the system filter: the killer, the icon,
// the head-shot sprite and the victim, names escaped and coloured.
TEST_F(RemoteAvatarTest, KillLinesWithTheWeaponsIcon) {
  std::vector<std::vector<MatchHud::MediaPiece>> media;
  MatchHud::addMediaMessage = [&](const std::vector<MatchHud::MediaPiece>& pieces, MatchHud::Filter filter) {
    EXPECT_EQ(filter, MatchHud::Filter::System);
    media.push_back(pieces);
  };
  for (int id : {PISTOL, RIFLE})
    const_cast<WeaponMeta*>(WeaponsManager::Get(id))->iconFlat = std::make_shared<engine::Texture2D>(4, 4);
  player->identify = "me";
  player->_equipedWeapon = PISTOL;
  NetworkMsg msg = Msg();
  msg.nickName = "P[i]a";
  msg.isDead = true;
  msg.killedByPlayerId = "me";
  msg.isHeadShoot = true;
  proxy->SetNetworkMsg(msg);
  ASSERT_EQ(media.size(), 1u);
  ASSERT_EQ(media[0].size(), 4u);
  EXPECT_EQ(media[0][0].text, "[FFFF55]You[-]");
  EXPECT_EQ(media[0][1].kind, MatchHud::MediaPiece::Kind::WeaponIcon);
  EXPECT_EQ(media[0][1].weaponId, PISTOL);
  EXPECT_EQ(media[0][2].kind, MatchHud::MediaPiece::Kind::Sprite);
  EXPECT_EQ(media[0][2].text, "HeadShot");
  EXPECT_EQ(media[0][3].text, "[FF5555]P[[i]a[-]");

  TargetPlayer* killer = AddPlayer("kim", 1, {20, 1, 20});
  killer->nickName = "Kim";
  killer->_equipedWeapon = RIFLE;
  msg.isDead = false;
  msg.killedByPlayerId.reset();
  proxy->SetNetworkMsg(msg);
  msg.isDead = true;
  msg.killedByPlayerId = "kim";
  msg.isHeadShoot = false;
  proxy->SetNetworkMsg(msg);
  ASSERT_EQ(media.size(), 2u);
  ASSERT_EQ(media[1].size(), 3u) << "no head-shot sprite";
  EXPECT_EQ(media[1][0].text, "[55FF55]System:[-] [55FF55]Kim[-]") << "a mate of the local player";
  EXPECT_EQ(media[1][1].weaponId, RIFLE);
  EXPECT_EQ(media[1][2].text, "[FF5555]P[[i]a[-]");
  MatchHud::Reset();
}
