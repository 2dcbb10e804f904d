/*
 * Tests the coin wallet through its static calls, which refuse everything until InitStoreManager
 * has run. A credit or debit is carried out in full or refused with the balance unchanged. The
 * balance is stored as an int under one key, so it survives a restart and appears in the cloud
 * records.
 */
#include <gtest/gtest.h>

#include <climits>
#include <vector>

#include "engine/storage/Prefs.h"
#include "frame/settings/StoreManager.h"
#include "frame/settings/VEStorage.h"
#include "tests/frame/SettingsFixture.h"

using Wallet = SettingsFixture;

TEST_F(Wallet, PaysInFullOrNotAtAllAndNeverOverflows) {
  EXPECT_EQ(StoreManager::GetCoins(), 0);
  EXPECT_FALSE(StoreManager::CreditCoins(5));  // no wallet yet
  StoreManager::InitStoreManager();
  enum Op { Debit, Credit };
  struct Step {
    Op op;
    int coins;
    bool accepted;
    int balance;
  };
  const std::vector<Step> steps = {
      {Credit, 100, true, 100},         {Debit, 0, false, 100},      {Debit, -5, false, 100},
      {Debit, INT_MIN, false, 100},     {Credit, 0, false, 100},     {Credit, -1, false, 100},
      {Debit, 101, false, 100},         {Debit, 100, true, 0},       {Debit, 1, false, 0},
      {Credit, INT_MAX, true, INT_MAX}, {Credit, 1, false, INT_MAX}, {Debit, INT_MAX, true, 0},
      {Credit, 20, true, 20},           {Debit, 20, true, 0},
  };
  // The steps share one wallet, so each expected balance builds on the row before. INT_MIN is
  // worth a row because negating it overflows, and a credit of 1 at INT_MAX is refused because the
  // sum would not fit an int.
  for (const Step& s : steps) {
    const bool accepted =
        s.op == Debit ? StoreManager::DebitCoins(s.coins) : StoreManager::CreditCoins(s.coins);
    EXPECT_EQ(accepted, s.accepted) << (s.op == Debit ? "debit " : "credit ") << s.coins;
    EXPECT_EQ(StoreManager::GetCoins(), s.balance) << (s.op == Debit ? "debit " : "credit ") << s.coins;
  }
}

TEST_F(Wallet, TheBalanceIsStoredAndTravelsInTheCloudRecords) {
  StoreManager::InitStoreManager();
  ASSERT_TRUE(StoreManager::CreditCoins(250));
  ASSERT_TRUE(StoreManager::DebitCoins(20));
  EXPECT_EQ(VEStorage::SaveUserData(), (VEStorage::Records{{"ints", "VECoins\t230\n"}}));

  Restart();
  StoreManager::InitStoreManager();
  EXPECT_EQ(StoreManager::GetCoins(), 230);

  // A restored negative balance pays for nothing.
  VEStorage::LoadUserData({{"ints", "VECoins\t-10\n"}});
  // Loading reaches the live wallet: no second InitStoreManager is needed to see -10.
  EXPECT_EQ(StoreManager::GetCoins(), -10);
  EXPECT_FALSE(StoreManager::DebitCoins(1));
  EXPECT_EQ(engine::Prefs::GetInt("VECoins"), -10);
}
