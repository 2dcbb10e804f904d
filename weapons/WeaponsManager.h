#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "engine/render/Material.h"
#include "weapons/WeaponMeta.h"

namespace engine {
class Camera;
class Transform;
}  // namespace engine
class WeaponController;
class WeaponControllerFpv;
class WeaponControllerTpv;

// The weapon catalogue: the records by id, registered once and alive for the rest of the process.
// Starting it gives every record its id and owned flag, computes the stats bars the loadout screen
// shows and loads the icons. The static look-ups act on the registered catalogue and find nothing
// before it starts.
class WeaponsManager {
 public:
  static constexpr int WEAPONS_START_ID = 5000;
  // Damage at and above which the damage bar is full.
  static constexpr float MAX_DAMAGE_BAR = 40.0f;

  // Registers a catalogue of these records as the single instance and starts it, with root as the
  // parent of the weapons' idle controllers. A second call replaces the first catalogue.
  static void InitWeaponsManager(std::vector<WeaponMeta> weaponMetas, engine::Transform* root = nullptr);
  // Drops the catalogue (tests).
  static void Reset();

  // The first record, in catalogue order, with this id; none for 0, an unknown id or no catalogue.
  static const WeaponMeta* Get(int id);
  // Every record the predicate holds for, by ascending id.
  static std::vector<const WeaponMeta*> GetAll(const std::function<bool(const WeaponMeta&)>& predicate);

  // The weapon's first-person controller under the container; none for an id without a record or model.
  static WeaponControllerFpv* SpawnFpvWeapon(int id, engine::Transform* container);
  // A third-person controller of the weapon under the container; none without one to hand out.
  static WeaponControllerTpv* SpawnTpvWeapon(int id, engine::Transform* container);
  // Cleans the controller and puts it back, inactive, under the catalogue's root. Nothing for none.
  static void ReleaseWeapon(WeaponController* controller);
  // Every controller on a direct child of the container, the last child first.
  static void ReleaseWeapons(engine::Transform* container);

  // Authoring: renders the weapon's third-person model, spawned into the container in front of the camera
  // and turned by the angles, into a width x height picture with alpha, cropped to what shows. The
  // camera should be the only one drawing. None without a record, a model or anything drawn.
  static std::shared_ptr<engine::Texture2D> CaptureIcon(engine::Transform* container, int id, float angleX,
                                                        float angleY, float angleZ, engine::Camera* camera,
                                                        int width = 256, int height = 256);

  // The material of the first-person arms: a copy of the avatar skin material over a 64 x 64 texture
  // whose bottom 11 rows are skin colour, made on first use. Every first-person weapon shares it.
  static std::shared_ptr<engine::Material> armSkinMaterial();
  // Copies the side faces of a player skin's right arm into the arm texture. Ignores none and skins
  // whose width is not a multiple of 64.
  static void RefreshArmTexture(const engine::Texture2D* skin);

  // The game's own weapon records (authored data).
  static std::vector<WeaponMeta> DefaultWeaponMetas();

  static inline std::unique_ptr<WeaponsManager> _instance;
  engine::Transform* _root = nullptr;
  static inline std::shared_ptr<engine::Material> _armSkinMaterial;
  std::vector<WeaponMeta> weaponMetas;

 private:
  void Start(engine::Transform* root);
  void DoComputeQualities();
  void DoLoadIcons();
};
