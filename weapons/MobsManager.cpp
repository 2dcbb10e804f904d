/*
 * Creates characters ahead of use and lends them out. InitMobsManager comes first, as it makes the
 * container and registers the kinds; Get then hands out an idle character and Release brings it
 * back. The active flag is the sole record of whether a character is taken, so switching one off
 * by other means also makes it free for the next Get.
 */
#include "weapons/MobsManager.h"

#include "engine/core/SceneObject.h"
#include "frame/VEConfiguration.h"
#include "weapons/MobBanner.h"
#include "weapons/MobCape.h"
#include "weapons/MobPlayer.h"
#include "weapons/MobSkinsManager.h"
#include "weapons/MobZombie.h"

void MobsManager::InitMobsManager(engine::Transform* persistentRoot) {
  _container = TransformEx::CreateChild(persistentRoot, "Mobs");
  TransformEx::SetLayerForAllChildren(_container, VEConfiguration::LayerTpvModels);
  MobMeta player("Player", &MobMeta::Make<MobPlayer>, 0, 0);
  player.adjustPosition = {0.0f, 1.5f, 0.0f};
  RegisterMobs({MobMeta("Cape", &MobMeta::Make<MobCape>, 22, 17),
                MobMeta("Banner", &MobMeta::Make<MobBanner>, 64, 64),
                MobMeta("Zombie", &MobMeta::Make<MobZombie>, 64, 64), player});
}

void MobsManager::RegisterMobs(const std::vector<MobMeta>& records) {
  for (const MobMeta& record : records) RegisterMob(record);
}

void MobsManager::RegisterMob(const MobMeta& record) {
  // Held by pointer because each character keeps the address of its record, which must not move
  // when _metas grows.
  _metas.push_back(std::make_unique<MobMeta>(record));
  const MobMeta& meta = *_metas.back();
  MobSkinsManager::InitMobSkinsForMob(meta.id);
  const int count = meta.id == "Player" ? PLAYERS_AT_START : GROWTH;
  std::vector<MobBase*>& list = _mobs[meta.id];  // map entries stay put while other kinds are filed
  list.clear();
  for (int i = 0; i < count; ++i) list.push_back(CreateInstance(meta));
}

MobBase* MobsManager::CreateInstance(const MobMeta& meta) {
  engine::Transform* child = TransformEx::CreateChild(_container, meta.id);
  MobBase* mob = meta.type(child->sceneObject());
  // Set before InitVEComponent, so the record is already there during initialisation.
  mob->meta = &meta;
  mob->InitVEComponent();
  // Marks the new character as idle for Get.
  mob->active(false);
  return mob;
}

const MobMeta* MobsManager::FindMeta(const std::string& kind) {
  for (const auto& meta : _metas)
    if (meta->id == kind) return meta.get();
  return nullptr;
}

MobBase* MobsManager::Get(const std::string& kind, engine::Transform* parent) {
  const auto found = _mobs.find(kind);
  if (found == _mobs.end()) return nullptr;
  MobBase* taken = nullptr;
  for (MobBase* mob : found->second)
    if (!mob->active()) {
      taken = mob;
      break;
    }
  if (taken == nullptr) {
    const MobMeta* meta = FindMeta(kind);
    if (meta == nullptr) return nullptr;
    std::vector<MobBase*> grown;
    for (int i = 0; i < GROWTH; ++i) grown.push_back(CreateInstance(*meta));
    auto& list = _mobs[kind];
    list.insert(list.end(), grown.begin(), grown.end());
    // With a GROWTH of 2, the first new character is handed out and the second stays idle for the
    // next call.
    taken = grown.front();
  }
  if (parent != nullptr) taken->parent(parent);
  // Cleaned here as well as in Release, so traces left while it was idle do not reach the new
  // user.
  taken->CleanVEComponent();
  taken->active(true);
  return taken;
}

void MobsManager::Release(MobBase* mob) {
  if (mob == nullptr) return;
  mob->CleanVEComponent();
  // Back under "Mobs", so that the character no longer depends on the object it was lent to.
  if (mob->parent() != _container) mob->parent(_container);
  mob->active(false);
}

void MobsManager::ReleaseMobs(engine::Transform* container) {
  // Listed beforehand because Release moves characters to another parent, which would shift the
  // child indices during the loop.
  std::vector<engine::Transform*> children;
  for (int i = 0; i < container->childCount(); ++i) children.push_back(container->GetChild(i));
  for (auto at = children.rbegin(); at != children.rend(); ++at)
    if (MobBase* mob = (*at)->sceneObject()->GetComponent<MobBase>()) Release(mob);
}

const std::vector<MobBase*>* MobsManager::mobs(const std::string& kind) {
  const auto found = _mobs.find(kind);
  return found == _mobs.end() ? nullptr : &found->second;
}

void MobsManager::Reset() {
  _container = nullptr;
  // Ends the records that the characters' meta pointers refer to, so no character may be used
  // after this.
  _metas.clear();
  _mobs.clear();
}
