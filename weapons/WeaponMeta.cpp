/*
 * Turns an authored weapon record into usable models and keeps its purchase state. InitWeaponMeta
 * comes first: it fixes the id that the purchase key is built from and makes inactive copies of
 * the templates. The spawn methods then activate a copy, put it under the container and call
 * OnSpawned.
 */
#include "weapons/WeaponMeta.h"

#include <algorithm>

#include "engine/core/SceneObject.h"
#include "engine/storage/Prefs.h"
#include "frame/TransformEx.h"
#include "frame/settings/StoreManager.h"
#include "weapons/WeaponControllerFpv.h"
#include "weapons/WeaponControllerTpv.h"
#include "weapons/WeaponsManager.h"

// Rifles with sub-index 3 give 5000 + 2000 + 3 = 7003. A sub-index of 1000 or more would run into
// the next category's ids.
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
  if (_root == nullptr) return;
  if (fpvTemplate != nullptr) {
    engine::SceneObject* copy = engine::SceneObject::Instantiate(*fpvTemplate, _root);
    _fpvInstance = copy->GetComponent<WeaponControllerFpv>();
    if (_fpvInstance == nullptr) _fpvInstance = copy->AddComponent<WeaponControllerFpv>();
    _fpvInstance->InitWeaponController(this);
    copy->SetActive(false);
  }
  MakeTpvInstances(tpvInitSize);
}

// Every copy is left inactive, since SpawnTpvWeapon takes an inactive controller for an idle one.
void WeaponMeta::MakeTpvInstances(int count) {
  if (_root == nullptr || tpvTemplate == nullptr) return;
  for (int i = 0; i < count; ++i) {
    engine::SceneObject* copy = engine::SceneObject::Instantiate(*tpvTemplate, _root);
    auto* controller = copy->GetComponent<WeaponControllerTpv>();
    if (controller == nullptr) controller = copy->AddComponent<WeaponControllerTpv>();
    controller->InitWeaponController(this);
    copy->SetActive(false);
    _tpvInstances.push_back(controller);
  }
}

// There is a single first-person copy, so a second call moves the same controller to the new
// container.
WeaponControllerFpv* WeaponMeta::SpawnFpvWeapon(engine::Transform* container) const {
  if (_fpvInstance == nullptr) return nullptr;
  _fpvInstance->active(true);
  TransformEx::NormalizeToParent(_fpvInstance->transform(), container);
  _fpvInstance->OnSpawned();
  return _fpvInstance;
}

// Nothing is handed back explicitly: deactivating a controller returns it to the pool. With all
// busy and a tpvDeltaSize of 2, two more are made and the first of them is used.
WeaponControllerTpv* WeaponMeta::SpawnTpvWeapon(engine::Transform* container) {
  auto findIdle = [this]() -> WeaponControllerTpv* {
    for (WeaponControllerTpv* c : _tpvInstances)
      if (!c->active()) return c;
    return nullptr;
  };
  WeaponControllerTpv* controller = findIdle();
  if (controller == nullptr && tpvDeltaSize > 0) {
    MakeTpvInstances(tpvDeltaSize);
    controller = findIdle();
  }
  if (controller == nullptr) return nullptr;
  controller->active(true);
  TransformEx::NormalizeToParent(controller->transform(), container);
  controller->OnSpawned();
  return controller;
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
  // Must be opened before the debit and stay in scope past the flag, so that both writes fall into
  // it.
  const engine::Prefs::Batch together;
  if (!StoreManager::DebitCoins(price)) return false;
  PurchaseWeapon();
  return true;
}
