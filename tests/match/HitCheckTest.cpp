// The checks of the hits other devices claim on the local player: forged claims refused, legitimate
// ones accepted, on a stepped clock with the game's own weapon records.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <map>
#include <string>
#include <vector>

#include "match/HitCheck.h"
#include "weapons/WeaponMeta.h"
#include "weapons/WeaponsManager.h"

namespace {

constexpr int HANDS = 5000, PISTOL = 6001, SMG = 7001, SHOTGUN = 7002, SNIPER = 7003, RIFLE = 7004,
              LAUNCHER = 8002, KNIFE = 9000;
constexpr float NaN = std::numeric_limits<float>::quiet_NaN();

using Verdict = HitCheck::Verdict;

// The game's weapon records by id, as the catalogue would give them.
std::map<int, HitCheck::Weapon> Catalogue() {
  std::map<int, HitCheck::Weapon> all;
  for (const WeaponMeta& meta : WeaponsManager::DefaultWeaponMetas())
    if (std::optional<HitCheck::Weapon> w = HitCheck::WeaponOf(meta))
      all[WeaponMeta::IdOf(meta.category, meta.subIndex)] = *w;
  return all;
}

// One enemy "bob" (team 2) shooting at the victim "me" (team 1); the clock is stepped by hand and the
// sender's clock runs 100 s ahead of ours.
struct Shots {
  static constexpr float SENDER_OFFSET = 100.0f;

  Shots() {
    weapons = Catalogue();
    check.weaponOf = [this](int id) -> std::optional<HitCheck::Weapon> {
      auto found = weapons.find(id);
      if (found == weapons.end()) return std::nullopt;
      return found->second;
    };
  }

  NetworkMsgActionHitEnemy Hit(float damage, bool head = false) const {
    NetworkMsgActionHitEnemy hit;
    hit.enemyId = victim.identify;
    hit.damage = damage;
    hit.isHeadShot = head;
    return hit;
  }
  Verdict Claim(const NetworkMsgActionHitEnemy& hit) {
    return check.Check(sender, victim, hit, now + SENDER_OFFSET, now);
  }
  Verdict Claim(float damage, bool head = false) { return Claim(Hit(damage, head)); }
  // The sender holds `weapon` for `seconds`, seen every frame.
  void Hold(int weapon, float seconds = 0.5f) {
    sender.weaponId = weapon;
    for (float t = 0.0f; t < seconds; t += DT) Step(DT);
  }
  void Step(float dt) {
    now += dt;
    check.Observe(sender.identify, sender.weaponId, sender.dead, now);
  }
  // Claims `count` hits of `damage`, `spacing` seconds apart on both clocks; the number accepted.
  int Burst(int count, float damage, float spacing) {
    int accepted = 0;
    for (int i = 0; i < count; ++i) {
      if (Claim(damage) == Verdict::Accepted) ++accepted;
      Step(spacing);
    }
    return accepted;
  }

  static constexpr float DT = 1.0f / 60.0f;
  std::map<int, HitCheck::Weapon> weapons;
  HitCheck check;
  HitCheck::Sender sender{"bob", 2, RIFLE, false};
  HitCheck::Victim victim{"me", 1, false, false};
  float now = 10.0f;
};

TEST(HitChecks, TheGameWeaponsAsTheChecksSeeThem) {
  const std::map<int, HitCheck::Weapon> weapons = Catalogue();
  EXPECT_EQ(weapons.count(HANDS), 0u) << "the empty hands hit nothing";
  EXPECT_EQ(weapons.at(SHOTGUN).hitsPerShot, 8);
  EXPECT_FLOAT_EQ(weapons.at(SHOTGUN).damage, 9.0f);
  EXPECT_EQ(weapons.at(LAUNCHER).hitsPerShot, 2) << "a direct hit and its blast";
  EXPECT_FLOAT_EQ(weapons.at(LAUNCHER).flightTime, 2.0f);
  EXPECT_FLOAT_EQ(weapons.at(KNIFE).flightTime, 0.0f);
  EXPECT_FLOAT_EQ(weapons.at(RIFLE).fireRate, 9.0f);
}

// Each forged claim, on its own fresh check, is refused with its reason.
TEST(HitChecks, ForgedClaimsAreRefused) {
  struct Case {
    const char* name;
    std::function<void(Shots&)> arrange;
    std::function<Verdict(Shots&)> claim;
    Verdict expected;
  };
  const std::vector<Case> cases = {
      {"a team mate", [](Shots& t) { t.sender.teamId = 1; }, [](Shots& t) { return t.Claim(10); },
       Verdict::NotEnemy},
      {"a sender without a team", [](Shots& t) { t.sender.teamId = 0; }, [](Shots& t) { return t.Claim(10); },
       Verdict::NotEnemy},
      {"a team beyond 2", [](Shots& t) { t.sender.teamId = 7; }, [](Shots& t) { return t.Claim(10); },
       Verdict::NotEnemy},
      {"a victim in the hall (no team)", [](Shots& t) { t.victim.teamId = 0; },
       [](Shots& t) { return t.Claim(10); }, Verdict::NotEnemy},
      {"the victim as its own sender", [](Shots& t) { t.sender.identify = "me"; },
       [](Shots& t) { return t.Claim(10); }, Verdict::NotEnemy},
      {"a victim under spawn protection", [](Shots& t) { t.victim.isProtected = true; },
       [](Shots& t) { return t.Claim(10); }, Verdict::VictimProtected},
      {"a dead victim", [](Shots& t) { t.victim.dead = true; }, [](Shots& t) { return t.Claim(10); },
       Verdict::VictimDead},
      {"another victim's name", [](Shots&) {},
       [](Shots& t) {
         NetworkMsgActionHitEnemy hit = t.Hit(10);
         hit.enemyId = "carol";
         return t.Claim(hit);
       },
       Verdict::BadClaim},
      {"no victim's name", [](Shots&) {},
       [](Shots& t) {
         NetworkMsgActionHitEnemy hit = t.Hit(10);
         hit.enemyId.reset();
         return t.Claim(hit);
       },
       Verdict::BadClaim},
      {"negative damage (a heal)", [](Shots&) {}, [](Shots& t) { return t.Claim(-50); }, Verdict::BadClaim},
      {"damage NaN", [](Shots&) {}, [](Shots& t) { return t.Claim(NaN); }, Verdict::BadClaim},
      {"damage infinite", [](Shots&) {},
       [](Shots& t) { return t.Claim(std::numeric_limits<float>::infinity()); }, Verdict::BadClaim},
      {"a sender time NaN", [](Shots&) {},
       [](Shots& t) { return t.check.Check(t.sender, t.victim, t.Hit(10), NaN, t.now); }, Verdict::BadClaim},
      {"more than the rifle does", [](Shots&) {}, [](Shots& t) { return t.Claim(23); },
       Verdict::DamageTooHigh},
      {"a head shot's damage without the head", [](Shots&) {},
       [](Shots& t) { return t.Claim(HitCheck::HEAD_SHOT_DAMAGE, false); }, Verdict::DamageTooHigh},
      {"a head shot's flag with a huge damage", [](Shots&) {}, [](Shots& t) { return t.Claim(5000, true); },
       Verdict::DamageTooHigh},
      {"the empty hands", [](Shots& t) { t.sender.weaponId = HANDS; }, [](Shots& t) { return t.Claim(1); },
       Verdict::DamageTooHigh},
      {"a weapon that does not exist", [](Shots& t) { t.sender.weaponId = 6099; },
       [](Shots& t) { return t.Claim(1); }, Verdict::DamageTooHigh},
      {"the sniper's damage 2 s after switching to the pistol",
       [](Shots& t) {
         t.Hold(SNIPER);
         t.Hold(PISTOL, 2.0f);
       },
       [](Shots& t) { return t.Claim(95); }, Verdict::DamageTooHigh},
      {"a rocket 4 s after the launcher was put away",
       [](Shots& t) {
         t.Hold(LAUNCHER);
         t.Hold(KNIFE, 4.0f);
       },
       [](Shots& t) { return t.Claim(80); }, Verdict::DamageTooHigh},
      {"a rifle hit from a player dead for 3 s",
       [](Shots& t) {
         t.Hold(RIFLE);
         t.sender.dead = true;
         t.Hold(RIFLE, 3.0f);
       },
       [](Shots& t) { return t.Claim(22); }, Verdict::SenderLongDead},
      {"a tenth sniper hit within a second",
       [](Shots& t) {
         t.sender.weaponId = SNIPER;
         for (int i = 0; i < 9; ++i) t.Claim(95);
       },
       [](Shots& t) { return t.Claim(95); }, Verdict::RateTooHigh},
  };
  for (const Case& c : cases) {
    Shots t;
    c.arrange(t);
    EXPECT_EQ(c.claim(t), c.expected) << c.name << ": " << HitCheck::Name(c.claim(t));
  }
}

// Each legitimate claim, on its own fresh check, is accepted.
TEST(HitChecks, LegitimateClaimsAreAccepted) {
  struct Case {
    const char* name;
    std::function<void(Shots&)> arrange;
    std::function<bool(Shots&)> accepted;
  };
  auto claim = [](float damage, bool head = false) {
    return [damage, head](Shots& t) { return t.Claim(damage, head) == Verdict::Accepted; };
  };
  const std::vector<Case> cases = {
      {"a rifle bullet", [](Shots&) {}, claim(22)},
      {"a head shot", [](Shots&) {}, claim(HitCheck::HEAD_SHOT_DAMAGE, true)},
      {"a knife head shot", [](Shots& t) { t.sender.weaponId = KNIFE; },
       claim(HitCheck::HEAD_SHOT_DAMAGE, true)},
      {"a blast far from its centre", [](Shots& t) { t.sender.weaponId = LAUNCHER; }, claim(12.5f)},
      {"a head-shot flag with the body's damage", [](Shots&) {}, claim(22, true)},
      {"no damage", [](Shots&) {}, claim(0)},
      {"every pellet of one shotgun shot", [](Shots& t) { t.sender.weaponId = SHOTGUN; },
       [](Shots& t) {
         for (int i = 0; i < 8; ++i)
           if (t.Claim(9) != Verdict::Accepted) return false;
         return true;
       }},
      {"a rocket that lands 1.9 s after the switch to the knife",
       [](Shots& t) {
         t.Hold(LAUNCHER);
         t.Hold(KNIFE, 1.9f);
       },
       claim(90)},
      {"a rocket's direct hit and its blast", [](Shots& t) { t.sender.weaponId = LAUNCHER; },
       [](Shots& t) {
         return t.Claim(HitCheck::HEAD_SHOT_DAMAGE, true) == Verdict::Accepted &&
                t.Claim(60) == Verdict::Accepted;
       }},
      {"a bullet that lands 0.3 s after the switch, with the network's delay on top",
       [](Shots& t) {
         t.Hold(SNIPER);
         t.Hold(PISTOL, 1.2f);
       },
       claim(95)},
      {"a trade kill: the shooter died a moment ago",
       [](Shots& t) {
         t.Hold(RIFLE);
         t.sender.dead = true;
         t.Hold(RIFLE, 0.6f);
       },
       claim(22)},
      {"a rocket from a shooter dead for 2.5 s",
       [](Shots& t) {
         t.Hold(LAUNCHER);
         t.sender.dead = true;
         t.Hold(LAUNCHER, 2.5f);
       },
       claim(90)},
      {"a shooter who died and came back",
       [](Shots& t) {
         t.sender.dead = true;
         t.Hold(RIFLE, 5.0f);
         t.sender.dead = false;
         t.Hold(RIFLE, 0.1f);
       },
       claim(22)},
      {"a sender never observed before its first hit", [](Shots&) {}, claim(22)},
  };
  for (const Case& c : cases) {
    Shots t;
    c.arrange(t);
    EXPECT_TRUE(c.accepted(t)) << c.name << ": " << HitCheck::Name(t.Claim(0));
  }
}

// Hits per second: the weapon's rate of fire times its pellets, with slack; never more on either clock.
TEST(HitChecks, RateFollowsTheWeaponWithSlack) {
  Shots full;
  full.sender.weaponId = RIFLE;  // 9 shots a second
  EXPECT_EQ(full.Burst(90, 22, 1.0f / 9.0f), 90) << "ten seconds of full automatic fire";
  Shots fast;
  fast.sender.weaponId = RIFLE;
  // Three times the rate for ten seconds: a little over the allowed 1.25 times gets through.
  const int accepted = fast.Burst(270, 22, 1.0f / 27.0f);
  EXPECT_LE(accepted, int(9 * 1.25f * 10) + 3);
  EXPECT_GE(accepted, 90);

  Shots shotgun;
  shotgun.sender.weaponId = SHOTGUN;  // 1.2 shots of 8 pellets a second
  int pellets = 0;
  for (int shot = 0; shot < 12; ++shot) {
    for (int p = 0; p < 8; ++p) pellets += shotgun.Claim(9) == Verdict::Accepted ? 1 : 0;
    shotgun.Step(1.0f / 1.2f);
  }
  EXPECT_EQ(pellets, 96) << "ten seconds of shotgun fire, every pellet hitting";
}

// A sender who claims its own clock ran on cannot pass more hits than this device's clock allows.
TEST(HitChecks, AForgedSenderClockDoesNotLiftTheRate) {
  Shots t;
  t.sender.weaponId = PISTOL;  // 5 shots a second
  int accepted = 0;
  float senderTime = t.now + Shots::SENDER_OFFSET;
  for (int i = 0; i < 100; ++i) {
    senderTime += 1.0f;  // a second between hits, as claimed
    accepted += t.check.Check(t.sender, t.victim, t.Hit(18), senderTime, t.now) == Verdict::Accepted ? 1 : 0;
    t.Step(0.01f);  // a hundredth of a second here
  }
  // One second here: a second's worth of hits as a burst, then the rate with its slack.
  EXPECT_LE(accepted, 5 + int(5 * HitCheck::RATE_SLACK) + 1);

  // A clock that goes back gains nothing but a burst of two shots for each 10 s it goes back (a
  // restarted sender), far below what this device's clock would allow over those 25 s.
  Shots back;
  back.sender.weaponId = PISTOL;
  int again = 0;
  for (int i = 0; i < 50; ++i) {
    again += back.check.Check(back.sender, back.victim, back.Hit(18), 500.0f - float(i) * 0.5f, back.now) ==
                     Verdict::Accepted
                 ? 1
                 : 0;
    back.Step(0.5f);
  }
  EXPECT_LE(again, 6);
}

// Bunched arrivals (a late message) within a second of hits pass on this device's clock.
TEST(HitChecks, NetworkDelayBunchesWithinTheBurst) {
  Shots t;
  t.sender.weaponId = SMG;  // 13 shots a second
  float senderTime = t.now + Shots::SENDER_OFFSET;
  int accepted = 0;
  // Ten hits spaced 0.077 s on the sender's clock arrive within one frame here.
  for (int i = 0; i < 10; ++i) {
    accepted += t.check.Check(t.sender, t.victim, t.Hit(12), senderTime, t.now) == Verdict::Accepted ? 1 : 0;
    senderTime += 1.0f / 13.0f;
  }
  EXPECT_EQ(accepted, 10);
}

TEST(HitChecks, SendersNotSeenAreForgotten) {
  Shots t;
  t.Hold(RIFLE);
  t.check.Observe("carol", PISTOL, false, t.now);
  EXPECT_EQ(t.check.senderCount(), 2u);
  t.now += HitCheck::FORGET_AFTER - 1.0f;
  t.check.Observe("carol", PISTOL, false, t.now);
  t.check.Prune(t.now + 2.0f);
  EXPECT_EQ(t.check.senderCount(), 1u);
}

}  // namespace
