#pragma once

#include <memory>

#include "frame/settings/ConfigIntValue.h"

// The coin wallet: a balance stored under "VECoins" (default 0) and carried in the cloud records.
// Amounts must be positive; a refused operation changes nothing.
class StoreManager {
 public:
  // Creates the balance value, re-reading the stored balance when called again.
  static void InitStoreManager();
  // The balance; 0 before InitStoreManager.
  static int GetCoins();
  // Pays coins in full: false, with nothing changed, when coins is not positive or above the balance.
  static bool DebitCoins(int coins);
  // Adds coins: false, with nothing changed, when coins is not positive or the balance would overflow.
  static bool CreditCoins(int coins);
  // Drops the balance value (tests).
  static void Reset();

 private:
  static inline std::unique_ptr<ConfigIntValue> _coins;
};
