#include "match/HitCheck.h"

#include <algorithm>
#include <cmath>

#include "weapons/BulletProjectile.h"
#include "weapons/BulletSimple.h"
#include "weapons/WeaponMeta.h"
#include "weapons/WeaponsManager.h"

namespace {

// A weapon in the hands of a sender is remembered this long at most, whatever it fires.
constexpr float HELD_MEMORY = 10.0f;
constexpr size_t HELD_MAX = 8;
// A sender clock that goes back this far is a restarted sender: its bucket starts anew.
constexpr float CLOCK_RESTART = 10.0f;
// Damage is compared with this much tolerance for the float arithmetic of a blast's fall-off.
constexpr float DAMAGE_EPSILON = 1e-3f;

bool IsTeam(int teamId) {
  return teamId == 1 || teamId == 2;
}

}  // namespace

std::optional<HitCheck::Weapon> HitCheck::WeaponOf(const WeaponMeta& meta) {
  if (meta.category == WeaponCategory::Blank) return std::nullopt;
  const ShootSettings& shoot = meta.shootSettings;
  Weapon weapon;
  weapon.damage = shoot.damage;
  weapon.fireRate = shoot.fireRate > 0.0f ? shoot.fireRate : UNRATED_FIRE_RATE;
  if (meta.meleeSettings.isMelee) {
    weapon.hitsPerShot = 1;
    weapon.flightTime = 0.0f;
  } else if (shoot.projectileWeapon || shoot.grenade) {
    // A projectile that strikes a player hits it, then its blast hits it again.
    weapon.hitsPerShot = 2;
    weapon.flightTime = BulletProjectile::LIFE_TIME;
  } else {
    weapon.hitsPerShot = shoot.useShotgunSpread ? std::max(1, shoot.pellets) : 1;
    weapon.flightTime = BulletSimple::LIFE_TIME;
  }
  return weapon;
}

const char* HitCheck::Name(Verdict verdict) {
  switch (verdict) {
    case Verdict::Accepted:
      return "accepted";
    case Verdict::BadClaim:
      return "bad claim";
    case Verdict::NotEnemy:
      return "not an enemy";
    case Verdict::VictimDead:
      return "victim dead";
    case Verdict::VictimProtected:
      return "victim protected";
    case Verdict::SenderLongDead:
      return "sender long dead";
    case Verdict::DamageTooHigh:
      return "damage too high";
    case Verdict::RateTooHigh:
      return "rate too high";
  }
  return "?";
}

std::optional<HitCheck::Weapon> HitCheck::Lookup(int weaponId) const {
  if (weaponOf) return weaponOf(weaponId);
  const WeaponMeta* meta = WeaponsManager::Get(weaponId);
  return meta != nullptr ? WeaponOf(*meta) : std::nullopt;
}

HitCheck::SenderState& HitCheck::StateOf(const std::string& identify, float now) {
  auto [it, added] = _senders.try_emplace(identify);
  if (added) it->second.lastSeen = now;
  return it->second;
}

void HitCheck::Observe(const std::string& identify, int weaponId, bool dead, float now) {
  SenderState& s = StateOf(identify, now);
  s.lastSeen = now;
  if (dead && !s.dead) s.deadSince = now;
  s.dead = dead;
  std::erase_if(s.held, [now](const Held& h) { return now - h.lastSeen > HELD_MEMORY; });
  auto found = std::find_if(s.held.begin(), s.held.end(),
                            [weaponId](const Held& h) { return h.weaponId == weaponId; });
  if (found != s.held.end()) {
    found->lastSeen = now;
    return;
  }
  if (s.held.size() >= HELD_MAX) {
    s.held.erase(std::min_element(s.held.begin(), s.held.end(),
                                  [](const Held& a, const Held& b) { return a.lastSeen < b.lastSeen; }));
  }
  s.held.push_back({weaponId, now});
}

bool HitCheck::Bucket::Take(float t, float rate, float capacity) {
  if (!started || t < last - CLOCK_RESTART) {
    started = true;
    tokens = capacity;
    last = t;
  }
  if (t > last) {
    tokens = std::min(capacity, tokens + (t - last) * rate);
    last = t;
  }
  tokens = std::min(tokens, capacity);
  if (tokens < 1.0f) return false;
  tokens -= 1.0f;
  return true;
}

HitCheck::Verdict HitCheck::Check(const Sender& sender, const Victim& victim,
                                  const NetworkMsgActionHitEnemy& hit, float senderTime, float now) {
  if (!std::isfinite(hit.damage) || hit.damage < 0.0f || !std::isfinite(senderTime) || !std::isfinite(now))
    return Verdict::BadClaim;
  if (!hit.enemyId || *hit.enemyId != victim.identify) return Verdict::BadClaim;
  if (sender.identify == victim.identify || !IsTeam(sender.teamId) || !IsTeam(victim.teamId) ||
      sender.teamId == victim.teamId)
    return Verdict::NotEnemy;
  if (victim.dead) return Verdict::VictimDead;
  if (victim.isProtected) return Verdict::VictimProtected;

  Observe(sender.identify, sender.weaponId, sender.dead, now);
  SenderState& s = _senders[sender.identify];
  // The weapons whose ammunition may still hit: the one in hand, and those put away less than their
  // ammunition's life ago (plus the network's slack).
  float maxDamage = -1.0f, maxRate = 0.0f, maxHits = 0.0f, maxFlight = 0.0f;
  bool any = false;
  for (const Held& h : s.held) {
    const std::optional<Weapon> w = Lookup(h.weaponId);
    if (!w) continue;
    if (h.weaponId != sender.weaponId && now - h.lastSeen > w->flightTime + NETWORK_SLACK) continue;
    any = true;
    maxDamage = std::max(maxDamage, w->damage);
    maxRate = std::max(maxRate, w->fireRate * float(w->hitsPerShot));
    maxHits = std::max(maxHits, float(w->hitsPerShot));
    maxFlight = std::max(maxFlight, w->flightTime);
  }
  // A trade kill: what the sender fired before it died may still land, but not for ever.
  if (s.dead && now - s.deadSince > maxFlight + NETWORK_SLACK) return Verdict::SenderLongDead;
  if (!any) return Verdict::DamageTooHigh;
  const bool headShot = hit.isHeadShot && hit.damage == HEAD_SHOT_DAMAGE;
  if (!headShot && hit.damage > maxDamage + DAMAGE_EPSILON) return Verdict::DamageTooHigh;

  const float rate = maxRate * RATE_SLACK;
  const float senderCapacity = maxHits * SENDER_BURST_SHOTS;
  const float localCapacity = std::max(senderCapacity, maxRate * LOCAL_BURST_SECONDS);
  // Both clocks must have a hit left; only then is one taken from each.
  Bucket senderClock = s.senderClock, localClock = s.localClock;
  if (!senderClock.Take(senderTime, rate, senderCapacity) || !localClock.Take(now, rate, localCapacity))
    return Verdict::RateTooHigh;
  s.senderClock = senderClock;
  s.localClock = localClock;
  return Verdict::Accepted;
}

void HitCheck::Prune(float now) {
  std::erase_if(_senders, [now](const auto& entry) { return now - entry.second.lastSeen > FORGET_AFTER; });
}
