/*
 * Makes the slots on demand and readies them for play: invalid ids are emptied first, then the
 * slots are resolved and refilled.
 */
#include "weapons/WeaponsLoadout.h"

#include <algorithm>
#include <set>

#include "weapons/WeaponMeta.h"
#include "weapons/WeaponsManager.h"

const std::vector<std::unique_ptr<WeaponSlot>>& WeaponsLoadout::slots() {
  if (_slots.empty())
    for (int i = 0; i < SLOT_COUNT; ++i)
      _slots.push_back(std::make_unique<WeaponSlot>(i, DEFAULT_WEAPONS[i]));
  return _slots;
}

void WeaponsLoadout::currentSlot(int index) {
  _currentSlot = std::clamp(index, 0, SLOT_COUNT - 1);
}

WeaponSlot& WeaponsLoadout::slot() {
  return *slots()[static_cast<size_t>(_currentSlot)];
}

void WeaponsLoadout::DropInvalidSlots() {
  std::set<int> held;
  for (const auto& s : slots()) {
    const int id = s->equipedWeaponId.Value();
    // Empty slots are skipped, so several of them do not count as duplicates.
    if (id <= 0) continue;
    const WeaponMeta* meta = WeaponsManager::Get(id);
    // Slots run from low to high, so the lowest holder of an id keeps it.
    if (!held.insert(id).second || (meta != nullptr && !meta->IsAvailable())) s->equipedWeaponId.Value(0);
  }
}

void WeaponsLoadout::ReloadAll() {
  DropInvalidSlots();
  for (const auto& s : slots()) s->ReloadWeaponMeta();
  _currentSlot = 0;
}

void WeaponsLoadout::Reset() {
  _slots.clear();
  _currentSlot = 0;
}
