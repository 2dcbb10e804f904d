#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/render/Texture2D.h"
#include "frame/settings/ConfigBoolValue.h"
#include "weapons/WeaponSettings.h"

namespace engine {
class SceneObject;
class Transform;
}  // namespace engine
class WeaponControllerFpv;
class WeaponControllerTpv;

// One weapon of the catalogue: authored fields, the id and owned flag given at initialisation, and the
// stats bars computed by the catalogue. Movable but not copyable, since its owned flag is filed by
// address with the settings.
class WeaponMeta {
 public:
  std::string name;
  WeaponCategory category = WeaponCategory::Blank;
  int subIndex = 0;
  int id = 0;  // 5000 + category x 1000 + subIndex, set by InitWeaponMeta
  std::shared_ptr<engine::Texture2D> icon;
  std::shared_ptr<engine::Texture2D> iconFlat;
  int price = 0;                // coins; 0 or less is always owned
  float decreaseMoveSpeed = 0;  // fraction of walking speed lost, 0..1
  WeaponRate rate = WeaponRate::OneStar;
  std::vector<WeaponQuality> qualities;  // bars to show, in display order
  // The first- and third-person models, each carrying its controller; not owned (the content keeps them).
  const engine::SceneObject* fpvTemplate = nullptr;
  const engine::SceneObject* tpvTemplate = nullptr;
  int tpvInitSize = 0;
  int tpvDeltaSize = 0;

  MeleeSettings meleeSettings;
  AimSettings aimSettings;
  AccuracySettings accuracySettings;
  GunPointSettings gunPointSettings;
  KickbackSettings kickbackSettings;
  ShootSettings shootSettings;
  ReloadSettings reloadSettings;
  SoundSettings soundSettings;

  // The id of a weapon of this category and sub-index.
  static int IdOf(WeaponCategory category, int subIndex);
  // The key of the bought flag of a weapon.
  static std::string PurchaseKey(int id);

  // Gives the record its id, its bought flag when priced, and clamps decreaseMoveSpeed. With
  // withFlag false the record gets no flag (a later record sharing an earlier one's id, whose key is
  // already taken) and so reads as not owned when priced.
  void InitWeaponMeta(engine::Transform* root, bool withFlag = true);

  // Free weapons are always owned; priced ones once bought.
  bool IsAvailable() const;
  // Stores the bought flag of a priced weapon; nothing for a free one. The caller has taken the price.
  void PurchaseWeapon();
  // Buys the weapon with coins: the debit and the bought flag are stored in one transaction, so a
  // weapon is paid in full and owned, or neither. False, with nothing changed, when the weapon is
  // already owned (free ones included), has no flag, or the balance is lower than the price.
  bool Purchase();

  // The first-person controller, active under the container; none without a model.
  WeaponControllerFpv* SpawnFpvWeapon(engine::Transform* container) const;
  // The first idle third-person controller, the pool grown by tpvDeltaSize when none is idle; none when
  // it cannot grow.
  WeaponControllerTpv* SpawnTpvWeapon(engine::Transform* container);

  engine::Transform* _root = nullptr;
  WeaponControllerFpv* _fpvInstance = nullptr;
  std::vector<WeaponControllerTpv*> _tpvInstances;

 private:
  void MakeTpvInstances(int count);

  std::unique_ptr<ConfigBoolValue> _isAvailable;  // only for priced weapons
};
