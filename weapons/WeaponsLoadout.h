#pragma once

#include <memory>
#include <vector>

#include "weapons/WeaponSlot.h"

// The loadout: six slots and the current one. Every local shot, dry click and reload spends and refills
// the current slot, whichever controller fires. The loadout screen is built on this store.
class WeaponsLoadout {
 public:
  static constexpr int SLOT_COUNT = 6;
  static constexpr int DEFAULT_WEAPONS[SLOT_COUNT] = {6001, 7004, 9000, 0, 0, 0};

  // The slots, made with their defaults on first use.
  static const std::vector<std::unique_ptr<WeaponSlot>>& slots();
  static int currentSlot() { return _currentSlot; }
  // Clamped to the slots.
  static void currentSlot(int index);
  // The current slot.
  static WeaponSlot& slot();
  // A new game or a respawn: invalid slots are dropped, every slot looks its weapon up and is refilled;
  // slot 0 becomes current.
  static void ReloadAll();
  // Empties what stored or cloud data may hold that the player cannot carry: a weapon id already held by
  // a lower slot, and a priced weapon of the catalogue that was never bought. Ids without a record stay
  // stored (a later catalogue may know them) but count as empty slots everywhere.
  static void DropInvalidSlots();

  static void Reset();

 private:
  static inline std::vector<std::unique_ptr<WeaponSlot>> _slots;
  static inline int _currentSlot = 0;
};
