#include "weapons/WeaponMeta.h"

#include <algorithm>

#include "engine/storage/Prefs.h"
#include "frame/settings/StoreManager.h"
#include "weapons/WeaponsManager.h"

int WeaponMeta::IdOf(WeaponCategory category, int subIndex) {
  return WeaponsManager::WEAPONS_START_ID + static_cast<int>(category) * 1000 + subIndex;
}

std::string WeaponMeta::PurchaseKey(int id) {
  return "buy_" + std::to_string(id);
}

void WeaponMeta::InitWeaponMeta(engine::Transform* root, bool withFlag) {
  _root = root;
  id = IdOf(category, subIndex);
  if (price > 0 && withFlag) _isAvailable = std::make_unique<ConfigBoolValue>(PurchaseKey(id), false);
  decreaseMoveSpeed = std::clamp(decreaseMoveSpeed, 0.0f, 1.0f);
}

bool WeaponMeta::IsAvailable() const {
  if (price <= 0) return true;
  return _isAvailable && _isAvailable->Value();
}

void WeaponMeta::PurchaseWeapon() {
  if (price > 0 && _isAvailable) _isAvailable->Value(true);
}

bool WeaponMeta::Purchase() {
  if (IsAvailable() || !_isAvailable) return false;
  const engine::Prefs::Batch together;
  if (!StoreManager::DebitCoins(price)) return false;
  PurchaseWeapon();
  return true;
}
