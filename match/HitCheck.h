#pragma once

#include <functional>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "network/NetworkMsgActionHitEnemy.h"

class WeaponMeta;

// The checks a hit claimed by another device must pass before the local player takes its damage. There
// is no game server: the shooter's device decides its hits and tells the victim's device, so the
// victim's device checks that the claim could be true.
//
// A claim is refused when the sender is not in the other team, when the victim is dead or under spawn
// protection as this device saw it spawn, when the damage is more than the sender's weapon can do (a
// head shot arrives as HEAD_SHOT_DAMAGE), or when the sender claims more hits per second than its
// weapon's rate of fire times its hits per shot allows, with slack. What is legitimate passes: a
// projectile or bullet still in flight after its shooter switched weapons or died (for as long as that
// ammunition lives, plus the network's slack), one hit per pellet, a trade kill, network delay.
//
// The rate is measured on two clocks, both leaky buckets: the sender's clock (the hit actions' own times,
// exact but claimed by the sender) with little burst, and this device's clock with a burst of a second's
// worth of hits for messages that arrive bunched; a claim must fit both.
class HitCheck {
 public:
  // The damage of a head shot as the shooter's device sends it.
  static constexpr float HEAD_SHOT_DAMAGE = 9999.0f;
  // Seconds added to every window for the delay and jitter between the two devices.
  static constexpr float NETWORK_SLACK = 1.0f;
  // The rate allowed over the weapon's own, and the bursts on each clock.
  static constexpr float RATE_SLACK = 1.25f;
  static constexpr float SENDER_BURST_SHOTS = 2.0f;
  static constexpr float LOCAL_BURST_SECONDS = 1.0f;
  // A sender not seen for this long is forgotten.
  static constexpr float FORGET_AFTER = 30.0f;
  // A weapon whose record has no rate of fire shoots every 0.02 s.
  static constexpr float UNRATED_FIRE_RATE = 50.0f;

  // What one weapon can do to one player.
  struct Weapon {
    float damage = 0.0f;      // per hit: a bullet, a pellet, a swing, a blast at its centre
    float fireRate = 0.0f;    // shots per second
    int hitsPerShot = 1;      // pellets; a projectile's direct hit and its blast
    float flightTime = 0.0f;  // how long after the shot its ammunition may still hit (0 for a swing)
  };

  enum class Verdict {
    Accepted,
    BadClaim,         // not finite, negative damage, or naming another victim
    NotEnemy,         // the sender is not in the other team (or is the victim)
    VictimDead,       // dead, or already lethally hit
    VictimProtected,  // within the spawn protection this device gave it
    SenderLongDead,   // dead for longer than anything it fired can still fly
    DamageTooHigh,    // more than any weapon it held recently can do
    RateTooHigh,      // more hits per second than its weapons allow
  };

  struct Sender {
    std::string identify;
    int teamId = 0;
    int weaponId = 0;
    bool dead = false;
  };
  struct Victim {
    std::string identify;
    int teamId = 0;
    bool dead = false;
    bool isProtected = false;
  };

  // What a weapon id can do; none for an id without a record or a weapon that cannot hit. Unset: the
  // weapon catalogue.
  std::function<std::optional<Weapon>(int weaponId)> weaponOf;

  // What a weapon record can do; none for the empty hands, which hit nothing.
  static std::optional<Weapon> WeaponOf(const WeaponMeta& meta);
  static const char* Name(Verdict verdict);

  // Notes what a player of another device holds and whether it is dead, at this device's time now.
  // The local player notes every remote player each frame, so that a weapon put away is remembered
  // while its ammunition may still be flying.
  void Observe(const std::string& identify, int weaponId, bool dead, float now);
  // The verdict on one hit claim; an accepted claim counts toward the sender's rate. senderTime is the
  // hit action's time on the sender's clock, now this device's time.
  Verdict Check(const Sender& sender, const Victim& victim, const NetworkMsgActionHitEnemy& hit,
                float senderTime, float now);
  // Forgets senders not seen for FORGET_AFTER seconds.
  void Prune(float now);
  void Clear() { _senders.clear(); }
  size_t senderCount() const { return _senders.size(); }

 private:
  struct Held {
    int weaponId = 0;
    float lastSeen = 0.0f;
  };
  struct Bucket {
    bool started = false;
    float tokens = 0.0f;
    float last = 0.0f;
    // Refills by the time passed (never for a clock that goes back), then takes one hit if there is one.
    bool Take(float t, float rate, float capacity);
  };
  struct SenderState {
    std::vector<Held> held;  // the weapons seen in its hands, the newest sighting of each
    bool dead = false;
    float deadSince = 0.0f;
    float lastSeen = 0.0f;
    Bucket senderClock;
    Bucket localClock;
  };

  std::optional<Weapon> Lookup(int weaponId) const;
  SenderState& StateOf(const std::string& identify, float now);

  std::unordered_map<std::string, SenderState> _senders;
};
