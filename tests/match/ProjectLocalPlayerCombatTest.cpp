// The local player's damage intake, the hits other devices claim on it, its death counted once and the
// death and revival presentation.
#include <cmath>
#include <limits>

#include "tests/match/ProjectLocalPlayerFixture.h"
#include "weapons/MobMotor.h"
#include "weapons/MobPlayer.h"

namespace {

using Verdict = HitCheck::Verdict;

MobPlayer* MobOf(ProjectLocalPlayer* p) {
  auto* avatar = dynamic_cast<MobPlayerAvatar*>(p->_mainMob);
  return avatar != nullptr ? avatar->mob() : nullptr;
}

TEST_F(MatchPlayerTest, TwoHitsOf60KillAndAThirdOnlyImpacts) {
  enemy->_equipedWeapon = SNIPER;
  Playing();
  EXPECT_TRUE(RemoteHit(60));
  EXPECT_FLOAT_EQ(local->hp(), 40.0f);
  EXPECT_FALSE(local->killedByPlayerId.has_value());
  Steps(2.0f);
  EXPECT_TRUE(RemoteHit(60));
  EXPECT_FLOAT_EQ(local->hp(), -20.0f);
  EXPECT_EQ(local->killedByPlayerId, "bob");
  EXPECT_EQ(local->lastKilledByPlayerId, "bob");
  EXPECT_FALSE(local->isKilledByHeadShoot);
  EXPECT_EQ(MatchRound::serverData().skellsKills, 1) << "a team-1 victim gives the other team a kill";
  EXPECT_EQ(MatchRound::serverData().tavorsKills, 0);
  ASSERT_EQ(damages.size(), 2u);
  EXPECT_EQ(damages[0].from, enemy->position()) << "the arrow points at the sender";
  EXPECT_TRUE(damages[0].splash && damages[0].shake);

  // Lethally hit: further claims are refused, and any other hit only sounds its impact.
  Steps(2.0f);
  EXPECT_FALSE(RemoteHit(60));
  EXPECT_EQ(local->lastHitVerdict(), Verdict::VictimDead);
  local->sounds.clear();
  local->OnReceiveAttack(local, false, 10, local->position(), {0, 0, 1});
  EXPECT_FLOAT_EQ(local->hp(), -20.0f);
  ASSERT_EQ(local->sounds.size(), 1u);
  EXPECT_EQ(local->sounds[0], "impact-1");
  EXPECT_EQ(damages.size(), 2u);
  EXPECT_EQ(MatchRound::serverData().skellsKills, 1);
}

TEST_F(MatchPlayerTest, AHeadShotKillsAtOnce) {
  Playing();
  EXPECT_TRUE(RemoteHit(HitCheck::HEAD_SHOT_DAMAGE, true));
  EXPECT_TRUE(local->isKilledByHeadShoot);
  EXPECT_EQ(local->killedByPlayerId, "bob");
  EXPECT_TRUE(local->GetNetworkMsg().isHeadShoot);
}

TEST_F(MatchPlayerTest, HitsOutsideAMatchOnlyShow) {
  for (PlayerStatus status : {PlayerStatus::Idle, PlayerStatus::Counting}) {
    Playing();
    local->status = status;
    damages.clear();
    EXPECT_FALSE(RemoteHit(20)) << int(status);
    local->OnReceiveAttack(local, false, 50, local->position(), {0, 0, 1});
    EXPECT_FLOAT_EQ(local->hp(), 100.0f);
    EXPECT_EQ(damages.size(), 2u) << "the damage feedback still shows";
  }
}

TEST_F(MatchPlayerTest, NegativeOrBrokenDamageNeverHeals) {
  Playing();
  local->OnReceiveAttack(local, false, 30, local->position(), {0, 0, 1});
  local->OnReceiveAttack(local, false, -50, local->position(), {0, 0, 1});
  local->OnReceiveAttack(local, false, std::numeric_limits<float>::quiet_NaN(), local->position(), {0, 0, 1});
  EXPECT_FALSE(RemoteHit(-50));
  EXPECT_FLOAT_EQ(local->hp(), 70.0f);
}

// One shot damages once: a proxy's replayed bullet that crosses the local player only shows; the
// shooter's hit action is what takes the health.
TEST_F(MatchPlayerTest, AProxysReplayedBulletOnlyShows) {
  Playing();
  std::vector<glm::vec3> blood;
  PlayerBase::spawnBlood = [&blood](const glm::vec3& at, const glm::vec3&) { blood.push_back(at); };
  // What the ammunition does when a proxy's replayed bullet crosses the local player's hit boxes.
  local->OnReceiveAttack(enemy, false, 22, local->position() + glm::vec3(0, 1, 0), {0, 0, -1});
  EXPECT_EQ(blood.size(), 1u) << "the hit shows";
  EXPECT_FLOAT_EQ(local->hp(), 100.0f);
  EXPECT_TRUE(damages.empty());
  EXPECT_TRUE(RemoteHit(22));
  EXPECT_FLOAT_EQ(local->hp(), 78.0f);
  PlayerBase::spawnBlood = {};
}

TEST_F(MatchPlayerTest, ForgedHitsThroughTheLocalPlayerAreRefused) {
  local->ResetPlayerForNewGame();
  Step();
  EXPECT_FALSE(RemoteHit(10)) << "within the spawn protection this device gave";
  EXPECT_EQ(local->lastHitVerdict(), Verdict::VictimProtected);
  Steps(ProjectLocalPlayer::_PROTECTED_TIME);
  EXPECT_FALSE(RemoteHit(500));
  EXPECT_EQ(local->lastHitVerdict(), Verdict::DamageTooHigh);
  enemy->teamId(1);
  EXPECT_FALSE(RemoteHit(10));
  EXPECT_EQ(local->lastHitVerdict(), Verdict::NotEnemy);
  enemy->teamId(2);
  NetworkMsgActionHitEnemy other = HitOn(10);
  other.enemyId = "carol";
  EXPECT_FALSE(local->AcceptRemoteHit(*enemy, other, Now()));
  EXPECT_FALSE(local->AcceptRemoteHit(*local, HitOn(10), Now()));
  EXPECT_FLOAT_EQ(local->hp(), 100.0f);

  // A claim's far or broken hit point only places the blood at the body.
  NetworkMsgActionHitEnemy wild = HitOn(10);
  wild.deltaPosX = 1e30f;
  wild.norX = std::numeric_limits<float>::infinity();
  EXPECT_TRUE(local->AcceptRemoteHit(*enemy, wild, Now()));
  EXPECT_FLOAT_EQ(local->hp(), 90.0f);
}

TEST_F(MatchPlayerTest, ARocketStillFlyingAfterTheSwitchHits) {
  enemy->_equipedWeapon = LAUNCHER;
  Playing();
  enemy->_equipedWeapon = KNIFE;
  Steps(1.5f);
  EXPECT_TRUE(RemoteHit(80)) << HitCheck::Name(local->lastHitVerdict());
  Steps(3.0f);
  EXPECT_FALSE(RemoteHit(80));
  EXPECT_EQ(local->lastHitVerdict(), Verdict::DamageTooHigh);
}

TEST_F(MatchPlayerTest, TheDeathCountsOncePerLife) {
  Playing();
  EXPECT_TRUE(RemoteHit(HitCheck::HEAD_SHOT_DAMAGE, true));
  // The match routine's next step marks the death: no second count.
  local->isDead(true);
  EXPECT_EQ(MatchRound::serverData().skellsKills, 1);
  local->isDead(true);
  EXPECT_EQ(MatchRound::serverData().skellsKills, 1);
  local->ResetPlayerForReSpwan();
  Steps(ProjectLocalPlayer::_PROTECTED_TIME + 0.1f);
  EXPECT_TRUE(RemoteHit(HitCheck::HEAD_SHOT_DAMAGE, true));
  local->isDead(true);
  EXPECT_EQ(MatchRound::serverData().skellsKills, 2);

  // A team-2 victim counts for team 1.
  local->ResetPlayerForFinishGame();
  local->teamId(2);
  enemy->teamId(1);
  Playing();
  EXPECT_TRUE(RemoteHit(HitCheck::HEAD_SHOT_DAMAGE, true));
  EXPECT_EQ(MatchRound::serverData().tavorsKills, 1);
}

// A fall out of the world: the match routine names the player its own killer and marks it dead; its own
// device counts it, the master's included.
TEST_F(MatchPlayerTest, AFallOutOfTheWorldCountsOnTheOwnDevice) {
  PlayerNetwork::masterClientName = [] { return std::optional<std::string>("me"); };
  ASSERT_TRUE(local->isMaster());
  Playing();
  local->killedByPlayerId = local->identify;
  local->isDead(true);
  EXPECT_EQ(MatchRound::serverData().skellsKills, 1);

  // A fall that kills through its damage is counted by the intake, once.
  local->ResetPlayerForReSpwan();
  local->OnReceiveAttack(local, false, 82, local->position(), {0, -1, 0});
  local->OnReceiveAttack(local, false, 82, local->position(), {0, -1, 0});
  EXPECT_EQ(local->killedByPlayerId, "me");
  local->isDead(true);
  EXPECT_EQ(MatchRound::serverData().skellsKills, 2);

  // Without a team nothing is counted.
  local->ResetPlayerForFinishGame();
  local->status = PlayerStatus::Playing;
  local->killedByPlayerId = local->identify;
  local->isDead(true);
  EXPECT_EQ(MatchRound::serverData().skellsKills + MatchRound::serverData().tavorsKills, 2);
}

TEST_F(MatchPlayerTest, DeathAndRevivalPresentation) {
  Playing();
  ASSERT_NE(MobOf(local), nullptr);
  local->sounds.clear();
  local->isDead(true);
  EXPECT_EQ(local->_aov, AngleOfView::FromBack);
  EXPECT_EQ(local->_prevAov, AngleOfView::FirstPerson);
  EXPECT_TRUE(MobOf(local)->motor->isDead);
  ASSERT_EQ(local->sounds.size(), 1u);
  EXPECT_EQ(local->sounds[0], "die1");
  Steps(1.3f);
  EXPECT_EQ(sparks.size(), 20u);
  EXPECT_NEAR(local->_tpvContainer->localEulerAngles().z, 80.0f, 0.5f) << "the body lies on its side";

  local->ResetPlayerForReSpwan();
  EXPECT_EQ(local->_aov, AngleOfView::FirstPerson) << "the view of the death comes back";
  EXPECT_FALSE(MobOf(local)->motor->isDead);
  EXPECT_EQ(MobOf(local)->skinColor(), glm::vec4(1.0f));
  const glm::quat rest = local->_tpvContainer->localRotation();
  EXPECT_NEAR(std::abs(rest.w), 1.0f, 1e-5f);
  EXPECT_EQ(local->sounds2D, std::vector<std::string>{"UIOrb"});

  // A death in the view from the back comes back to it.
  local->SwitchAngleOfView();
  ASSERT_EQ(local->_aov, AngleOfView::FromBack);
  local->isDead(true);
  local->ResetPlayerForReSpwan();
  EXPECT_EQ(local->_aov, AngleOfView::FromBack);
}

}  // namespace
