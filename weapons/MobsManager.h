#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Transform.h"
#include "weapons/MobBase.h"
#include "weapons/MobMeta.h"

// The pools of ready-made characters by kind ("Player", "Cape", "Banner", "Zombie"). Idle characters are
// inactive and wait under "Mobs"; a kind's pool grows by GROWTH when none is idle; none is ever destroyed.
class MobsManager {
 public:
  static constexpr int GROWTH = 2;
  static constexpr int PLAYERS_AT_START = 26;

  static void InitMobsManager(engine::Transform* persistentRoot);
  static void RegisterMobs(const std::vector<MobMeta>& records);
  static void RegisterMob(const MobMeta& record);

  // The first idle character of the kind, attached to the parent when one is given, reset and active;
  // none for an unregistered kind.
  static MobBase* Get(const std::string& kind, engine::Transform* parent = nullptr);
  template <class T>
  static T* Get(engine::Transform* parent = nullptr) {
    return dynamic_cast<T*>(Get(KindOf<T>(), parent));
  }
  static void Release(MobBase* mob);
  // The character on each direct child of the container, last child first.
  static void ReleaseMobs(engine::Transform* container);

  // The kind id of a character class: its name without "Mob".
  template <class T>
  static std::string KindOf();

  static engine::Transform* container() { return _container; }
  static const std::vector<MobBase*>* mobs(const std::string& kind);
  // Forgets the pools (tests: the characters go with their engine).
  static void Reset();

 private:
  static const MobMeta* FindMeta(const std::string& kind);
  static MobBase* CreateInstance(const MobMeta& meta);

  static inline engine::Transform* _container = nullptr;
  static inline std::vector<std::unique_ptr<MobMeta>> _metas;
  static inline std::map<std::string, std::vector<MobBase*>> _mobs;
};

class MobPlayer;
class MobCape;
class MobBanner;
class MobZombie;
template <>
inline std::string MobsManager::KindOf<MobPlayer>() {
  return "Player";
}
template <>
inline std::string MobsManager::KindOf<MobCape>() {
  return "Cape";
}
template <>
inline std::string MobsManager::KindOf<MobBanner>() {
  return "Banner";
}
template <>
inline std::string MobsManager::KindOf<MobZombie>() {
  return "Zombie";
}
