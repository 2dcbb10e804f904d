/*
 * Checks the weapon catalogue without a scene: ids, look-ups, stats bars, buying and equipment
 * slots. The tests build small catalogues with the helpers, hand them to
 * WeaponsManager::InitWeaponsManager, which works out the ids and bar values, and read the results
 * back. The managers and the preferences store are shared by the whole process, so the fixture
 * clears the managers before and after each test. Prefs has to be open before StoreManager starts.
 * The last test examines the game's own catalogue.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <string_view>

#include "content/sounds/SoundItems.h"
#include "engine/storage/Prefs.h"
#include "frame/settings/StoreManager.h"
#include "frame/settings/VEStorage.h"
#include "tests/TempDir.h"
#include "weapons/WeaponSlot.h"
#include "weapons/WeaponsManager.h"

namespace {

// The id is left unset, because the manager derives it from category and subIndex. With the
// default price of 0 the weapon is free, so the buying test passes its own price.
WeaponMeta Record(WeaponCategory category, int subIndex, float damage = 10, int price = 0) {
  WeaponMeta meta;
  meta.name = "w" + std::to_string(static_cast<int>(category)) + "." + std::to_string(subIndex);
  meta.category = category;
  meta.subIndex = subIndex;
  meta.price = price;
  meta.shootSettings.damage = damage;
  meta.shootSettings.maxClipsNum = 3;
  meta.shootSettings.bulletsPerClip = 20;
  return meta;
}

// Moves the records into the list in argument order; a braced initializer list would copy them. A
// named record passed without std::move is moved from all the same, so it must not be used
// afterwards.
template <typename... M>
std::vector<WeaponMeta> Make(M&&... metas) {
  std::vector<WeaponMeta> list;
  (list.push_back(std::move(metas)), ...);
  return list;
}

// The -1 returned for a missing bar lies outside the 0..1 scale, so the caller's own comparison
// fails as well.
float Bar(const WeaponMeta& meta, WeaponProperty property) {
  for (const WeaponQuality& q : meta.qualities)
    if (q.property == property) return q.value;
  ADD_FAILURE() << meta.name << " has no bar " << static_cast<int>(property);
  return -1;
}

// Each test starts a fresh installation: an empty store on disk and nothing filed. Restart() plays the
// next start of the game, reading the store back from its file.
class Weapons : public ::testing::Test {
 protected:
  // The file is opened before InitStoreManager, so the store starts from this test's empty file
  // and not from whatever was open before.
  void SetUp() override {
    engine::Prefs::Open(dir.path() / "prefs.db");
    Forget();
    StoreManager::InitStoreManager();
  }
  // Going over to an in-memory store moves Prefs off the file before the fixture, and dir with it,
  // is destroyed.
  void TearDown() override {
    Forget();
    engine::Prefs::OpenInMemory();
  }
  // Drops what the managers hold in memory but leaves the preferences file alone, which is what
  // lets Restart find out what was really stored.
  static void Forget() {
    WeaponsManager::Reset();
    StoreManager::Reset();
    VEStorage::Reset();
  }
  void Restart(std::vector<WeaponMeta> metas) {
    Forget();
    engine::Prefs::Open(dir.path() / "prefs.db");
    StoreManager::InitStoreManager();
    WeaponsManager::InitWeaponsManager(std::move(metas));
  }
  TempDir dir;
};

}  // namespace

// Each category has its own block of a thousand and subIndex is added to it: Rifles 7000 + 4 =
// 7004, Heavies 8000 + 12 = 8012.
TEST_F(Weapons, IdsComeFromCategoryAndSubIndex) {
  struct Case {
    WeaponCategory category;
    int subIndex;
    int id;
  } const cases[] = {{WeaponCategory::Blank, 0, 5000},
                     {WeaponCategory::Pistols, 1, 6001},
                     {WeaponCategory::Rifles, 4, 7004},
                     {WeaponCategory::Heavies, 12, 8012},
                     {WeaponCategory::Others, 0, 9000}};
  std::vector<WeaponMeta> metas;
  for (const Case& c : cases) metas.push_back(Record(c.category, c.subIndex));
  WeaponsManager::InitWeaponsManager(std::move(metas));
  for (const Case& c : cases) {
    const WeaponMeta* found = WeaponsManager::Get(c.id);
    ASSERT_NE(found, nullptr) << c.id;
    EXPECT_EQ(found->id, c.id);
    EXPECT_EQ(found->category, c.category);
    EXPECT_EQ(found->subIndex, c.subIndex);
  }
  // The id lies in the Rifles block but belongs to no record; a look-up must not settle for the
  // neighbour 7004.
  EXPECT_EQ(WeaponsManager::Get(7005), nullptr);
}

TEST_F(Weapons, LookUpsFindNothingForIdZeroOrWithoutCatalogue) {
  // InitWeaponsManager has not run yet at this point, so both look-ups have to cope without a
  // catalogue.
  EXPECT_EQ(WeaponsManager::Get(5000), nullptr);
  EXPECT_TRUE(WeaponsManager::GetAll([](const WeaponMeta&) { return true; }).empty());

  // A record whose id works out to 0 is still never "no weapon".
  WeaponsManager::InitWeaponsManager(
      Make(Record(WeaponCategory::Blank, -5000), Record(WeaponCategory::Blank, 0)));
  // Blank starts at 5000, so a subIndex of -5000 gives 0. This confirms that such a record really
  // is in the catalogue; otherwise the null below would prove nothing.
  ASSERT_EQ(WeaponsManager::_instance->weaponMetas[0].id, 0);
  EXPECT_EQ(WeaponsManager::Get(0), nullptr);
  EXPECT_NE(WeaponsManager::Get(5000), nullptr);
}

TEST_F(Weapons, SharedIdsResolveToTheFirstRecordAndGetAllSortsById) {
  WeaponMeta first = Record(WeaponCategory::Rifles, 4, 10, 300);
  first.name = "first";
  WeaponMeta second = Record(WeaponCategory::Rifles, 4, 10, 300);
  second.name = "second";
  WeaponsManager::InitWeaponsManager(Make(Record(WeaponCategory::Others, 0), std::move(first),
                                          std::move(second), Record(WeaponCategory::Pistols, 1),
                                          Record(WeaponCategory::Blank, 0)));
  ASSERT_NE(WeaponsManager::Get(7004), nullptr);
  EXPECT_EQ(WeaponsManager::Get(7004)->name, "first");

  std::vector<int> ids;
  for (const WeaponMeta* m :
       WeaponsManager::GetAll([](const WeaponMeta& m) { return m.category != WeaponCategory::Blank; }))
    ids.push_back(m->id);
  // The records went in as 9000, 7004, 7004, 6001 and 5000, so this order can only come from
  // sorting. The filter drops 5000, and both records sharing 7004 are kept, although Get reaches
  // only the first.
  EXPECT_EQ(ids, (std::vector<int>{6001, 7004, 7004, 9000}));
}

TEST_F(Weapons, StatsBarsSpanTheCatalogueWithDamageCappedAt40) {
  // Lists the bars without values; InitWeaponsManager fills them in from the whole catalogue.
  auto withBars = [](WeaponMeta m, float decreaseMoveSpeed, float range) {
    m.decreaseMoveSpeed = decreaseMoveSpeed;
    m.shootSettings.damageRange = range;
    m.qualities = {{WeaponProperty::Damage}, {WeaponProperty::MoveSpeed}, {WeaponProperty::Range}};
    return m;
  };
  WeaponsManager::InitWeaponsManager(Make(withBars(Record(WeaponCategory::Pistols, 1, 10), 0.0f, 0.0f),
                                          withBars(Record(WeaponCategory::Pistols, 2, 25), 1.5f, 3.0f),
                                          withBars(Record(WeaponCategory::Pistols, 3, 60), -0.5f, 6.0f)));
  // Damage runs from 10 to the cap of 40 and maps to 0.3..0.92, so 25 gives 0.3 + 0.62 * 15 / 30 =
  // 0.61 and 60 counts as 40. The speed penalty is first limited to 0..1, so 1.5 becomes 1 and
  // gives 0.9 - 0.62 = 0.28, while -0.5 becomes 0 and gives 0.9. Range is measured against the
  // largest radius, 6: 0.4 + 0.5 * 3 / 6 = 0.65.
  struct Case {
    int id;
    float damage, moveSpeed, range;
  } const cases[] = {{6001, 0.3f, 0.9f, 0.4f}, {6002, 0.61f, 0.28f, 0.65f}, {6003, 0.92f, 0.9f, 0.9f}};
  for (const Case& c : cases) {
    const WeaponMeta& m = *WeaponsManager::Get(c.id);
    EXPECT_NEAR(Bar(m, WeaponProperty::Damage), c.damage, 1e-5) << c.id;
    EXPECT_NEAR(Bar(m, WeaponProperty::MoveSpeed), c.moveSpeed, 1e-5) << c.id;
    EXPECT_NEAR(Bar(m, WeaponProperty::Range), c.range, 1e-5) << c.id;
    // The limited penalty is written back to the record, not just used for the bar.
    EXPECT_GE(m.decreaseMoveSpeed, 0.0f);
    EXPECT_LE(m.decreaseMoveSpeed, 1.0f);
  }
}

TEST_F(Weapons, StatsBarsStayFiniteWithoutSpreadBetweenWeapons) {
  // One weapon, and a catalogue where every damage is above the cap: no division by zero, and every
  // weapon at or above 40 damage shows the full damage bar.
  for (const std::vector<float>& damages : {std::vector<float>{30}, std::vector<float>{50, 60}}) {
    // A lone weapon is both the weakest and the strongest, and 50 and 60 both count as 40, so
    // neither catalogue has a damage span to divide by.
    std::vector<WeaponMeta> metas;
    for (size_t i = 0; i < damages.size(); ++i) {
      WeaponMeta m = Record(WeaponCategory::Rifles, static_cast<int>(i), damages[i]);
      // Range is listed while damageRange keeps its default in each record, so that bar has no
      // spread to work with either.
      m.qualities = {{WeaponProperty::Damage},
                     {WeaponProperty::Accuracy},
                     {WeaponProperty::FireRate},
                     {WeaponProperty::Capacity},
                     {WeaponProperty::Range}};
      metas.push_back(std::move(m));
    }
    WeaponsManager::InitWeaponsManager(std::move(metas));
    for (const WeaponMeta& m : WeaponsManager::_instance->weaponMetas) {
      for (const WeaponQuality& q : m.qualities) {
        EXPECT_TRUE(std::isfinite(q.value)) << m.name;
        EXPECT_GE(q.value, 0.0f);
        EXPECT_LE(q.value, 1.0f);
      }
      if (m.shootSettings.damage >= 40) {
        EXPECT_NEAR(Bar(m, WeaponProperty::Damage), 0.92f, 1e-5) << m.name;
      }
    }
  }
}

TEST_F(Weapons, BuyingDebitsAndOwnsTogetherOrNeither) {
  struct Case {
    int price;
    int coins;
    bool ownedBefore;
    bool bought;
    int coinsAfter;
  } const cases[] = {
      {300, 500, false, true, 200},   // paid and owned
      {300, 300, false, true, 0},     // the exact balance suffices
      {300, 299, false, false, 299},  // too poor: nothing changes
      {300, 500, true, false, 500},   // already owned: not paid twice
      {0, 500, false, false, 500},    // free: always owned, never paid for
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "price " << c.price << " coins " << c.coins);
    // Wipes the coins and ownership flags of the previous case; it has to come before Restart,
    // which reads the store.
    engine::Prefs::DeleteAll();
    Restart(Make(Record(WeaponCategory::Heavies, 1, 10, c.price)));
    if (c.coins) StoreManager::CreditCoins(c.coins);
    // The reference points into the current catalogue, which the second Restart below throws away.
    // That is why the last check looks the weapon up again.
    WeaponMeta& meta = WeaponsManager::_instance->weaponMetas[0];
    // Marks the weapon as owned without charging for it: the 500 coins of that case are still 500
    // at the end.
    if (c.ownedBefore) meta.PurchaseWeapon();
    EXPECT_EQ(meta.Purchase(), c.bought);
    EXPECT_EQ(StoreManager::GetCoins(), c.coinsAfter);
    // A free weapon counts as owned even though Purchase returned false for it.
    const bool owned = c.bought || c.ownedBefore || c.price <= 0;
    EXPECT_EQ(meta.IsAvailable(), owned);
    EXPECT_EQ(engine::Prefs::HasKey("buy_8001"), c.price > 0 && owned) << "free weapons store no flag";

    Restart(Make(Record(WeaponCategory::Heavies, 1, 10, c.price)));  // both writes were stored, or neither
    EXPECT_EQ(StoreManager::GetCoins(), c.coinsAfter);
    EXPECT_EQ(WeaponsManager::Get(8001)->IsAvailable(), owned);
  }
}

TEST_F(Weapons, SlotsFillFromTheirWeaponAndKeepCountersWithoutOne) {
  WeaponMeta rifle = Record(WeaponCategory::Rifles, 4);
  rifle.shootSettings.maxClipsNum = 4;
  rifle.shootSettings.bulletsPerClip = 30;
  WeaponsManager::InitWeaponsManager(Make(std::move(rifle)));

  // Nothing is stored yet, so the slot starts with the 7004 given here. The slot index becomes
  // part of the preference key.
  WeaponSlot full(1, 7004);
  EXPECT_EQ(full.equipedWeaponId.key(), "EquipedWeapon1");
  // Below full on purpose of the check: the refill to 4 clips and 30 bullets would otherwise not
  // show.
  full.clipsLeft = 1;
  full.bulletsLeft = 2;
  full.ReloadWeaponMeta();
  ASSERT_NE(full.meta, nullptr);
  EXPECT_EQ(full.meta->id, 7004);
  EXPECT_EQ(full.clipsLeft, 4);
  EXPECT_EQ(full.bulletsLeft, 30);

  struct Case {
    int index, weaponId;
  } const withoutRecord[] = {{3, 0}, {4, 6001}};  // empty, and an id the catalogue lacks
  for (const Case& c : withoutRecord) {
    // A different index per case means a different preference key, so the weapon stored by one
    // case does not decide what the next slot starts with.
    WeaponSlot slot(c.index, 7004);
    slot.ReloadWeaponMeta();  // the rifle first, then the slot changes to a weapon without a record
    // 2 and 7 are neither zero nor the rifle's full 4 and 30, so both a reset and a refill would
    // be noticed.
    slot.clipsLeft = 2;
    slot.bulletsLeft = 7;
    slot.equipedWeaponId.Value(c.weaponId);
    slot.ReloadWeaponMeta();
    EXPECT_EQ(slot.meta, nullptr) << c.weaponId;
    EXPECT_EQ(slot.clipsLeft, 2);
    EXPECT_EQ(slot.bulletsLeft, 7);
  }
}

TEST_F(Weapons, TheGamesCatalogueHoldsWhatTheGameNamesAndPlaysRealSounds) {
  WeaponsManager::InitWeaponsManager(WeaponsManager::DefaultWeaponMetas());
  for (int id : {5000, 6001, 7004, 9000}) EXPECT_NE(WeaponsManager::Get(id), nullptr) << id;
  ASSERT_TRUE(WeaponsManager::Get(9000)->meleeSettings.isMelee) << "the knife-mode weapon";

  auto isSound = [](const std::string& name) {
    return std::any_of(sounds::SOUND_ITEMS.begin(), sounds::SOUND_ITEMS.end(),
                       [&](const sounds::SoundItem& item) { return item.name == name; });
  };
  std::set<int> ids;
  bool anyRange = false;
  for (const WeaponMeta& m : WeaponsManager::_instance->weaponMetas) {
    // insert reports false for an id already present. Get returns the first record with an id, so
    // a second one could not be reached through it.
    EXPECT_TRUE(ids.insert(m.id).second) << "id " << m.id << " twice";
    anyRange = anyRange || m.shootSettings.damageRange > 0;
    for (const std::string* sound :
         {&m.soundSettings.drawSound, &m.soundSettings.fireSound, &m.soundSettings.reloadSound})
      EXPECT_TRUE(sound->empty() || isSound(*sound)) << m.name << " plays " << *sound;
    // Melee weapons are exempt from having a clip, a fire rate and a fire sound.
    if (!m.meleeSettings.isMelee) {
      EXPECT_GT(m.shootSettings.bulletsPerClip, 0) << m.name;
      EXPECT_GT(m.shootSettings.fireRate, 0) << m.name;
      EXPECT_FALSE(m.soundSettings.fireSound.empty()) << m.name;
    }
    for (const WeaponQuality& q : m.qualities) {
      // These limits enclose the bar spans traced in the tests above, such as 0.28..0.9 for move
      // speed; a bar left at 0 would fail.
      EXPECT_GE(q.value, 0.24f) << m.name;
      EXPECT_LE(q.value, 0.96f) << m.name;
    }
  }
  EXPECT_TRUE(anyRange) << "the range bar divides by the largest blast radius";
  EXPECT_TRUE(WeaponsManager::Get(6001)->IsAvailable() && WeaponsManager::Get(7004)->IsAvailable())
      << "the default loadout is free";
}
