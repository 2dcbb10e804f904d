/*
 * Keeps the coin balance in one ConfigIntValue that exists between InitStoreManager and Reset;
 * outside that span reads give 0 and payments are refused.
 */
#include "frame/settings/StoreManager.h"

#include <limits>

void StoreManager::InitStoreManager() {
  // The old value has to unfile its key first; creating the new one while it lives would throw for
  // a duplicate key.
  _coins.reset();
  _coins = std::make_unique<ConfigIntValue>("VECoins", 0);
}

int StoreManager::GetCoins() {
  return _coins != nullptr ? _coins->Value() : 0;
}

bool StoreManager::DebitCoins(int coins) {
  if (_coins == nullptr || coins <= 0 || _coins->Value() < coins) return false;
  _coins->Value(_coins->Value() - coins);
  return true;
}

bool StoreManager::CreditCoins(int coins) {
  // Subtracting from the maximum keeps the test itself from overflowing: at a balance of
  // 2147483640, 7 coins are accepted and 8 refused.
  if (_coins == nullptr || coins <= 0 || _coins->Value() > std::numeric_limits<int>::max() - coins)
    return false;
  _coins->Value(_coins->Value() + coins);
  return true;
}

void StoreManager::Reset() {
  _coins.reset();
}
