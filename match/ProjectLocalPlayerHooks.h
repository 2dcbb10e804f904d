#pragma once

#include <functional>
#include <glm/vec3.hpp>

// What the local player of a match needs of the layers above it: the world effects' particles and the
// profile store's lifetime counters. The start-up sets each; unset, no particle spawns and the counters
// read 0, so the player runs headless and in tests.
class ProjectLocalPlayerHooks {
 public:
  // The particle kinds the local player spawns: the spawn-protection hearts and the death's sparks.
  enum class Particle { Heart, InstantSpell };

  struct ProfileCounters {
    int kills = 0;
    int beKills = 0;
    int wins = 0;
    int loses = 0;
  };

  static inline std::function<void(Particle kind, const glm::vec3& position, const glm::vec3& motion)>
      spawnParticle;
  // The profile's lifetime kills, deaths, wins and losses, carried in every state message.
  static inline std::function<ProfileCounters()> profileCounters;

  static void SpawnParticle(Particle kind, const glm::vec3& position, const glm::vec3& motion) {
    if (spawnParticle) spawnParticle(kind, position, motion);
  }
  static ProfileCounters GetProfileCounters() {
    return profileCounters ? profileCounters() : ProfileCounters{};
  }

  // For tests: unsets every hook.
  static void Reset() {
    spawnParticle = {};
    profileCounters = {};
  }
};
