/*
 * Owns the weapon records while the game runs and answers by id: look-ups, spawning and icon
 * pictures. InitWeaponsManager replaces the whole set, and Start then initialises the records,
 * rates them against each other and loads their icons. The pointers handed out lead into the
 * stored vector, so they last only as long as the instance. Spawned controllers come back through
 * ReleaseWeapon, which CaptureIcon also uses for the weapon it borrows.
 */
#include "weapons/WeaponsManager.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>
#include <set>
#include <string>

#include "engine/render/Camera.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/SceneRenderer.h"
#include "engine/storage/Paths.h"
#include "frame/TransformEx.h"
#include "weapons/WeaponControllerFpv.h"
#include "weapons/WeaponControllerTpv.h"

namespace {

// The running lowest and highest value of one stat over the catalogue.
struct Extremes {
  // Starts at the largest float so that the first value replaces it. The maximum starts at 0,
  // which suits stats that are never negative.
  float min = std::numeric_limits<float>::max();
  float max = 0;
  void Add(float v) {
    min = std::min(min, v);
    max = std::max(max, v);
  }
  // Where v lies between the extremes, 0..1. With no spread between them (one weapon, equal values, or
  // a capped maximum below the minimum) a value at or above the maximum is the top, anything else the
  // bottom, rather than a division by zero or a reversed scale.
  float Ratio(float v) const {
    if (max <= min) return v >= max ? 1.0f : 0.0f;
    return std::clamp((v - min) / (max - min), 0.0f, 1.0f);
  }
};

float Lerp(float low, float high, float t) {
  return low + (high - low) * t;
}

// Lower is better here, so the accuracy bar turns the ratio round.
float Spread(const WeaponMeta& meta) {
  return meta.accuracySettings.aimMaxSpread * meta.accuracySettings.sizeMultiplier;
}

std::shared_ptr<engine::Texture2D> LoadIcon(const std::string& name) {
  auto picture = engine::Texture2D::Load(engine::Paths::DataDir() / "Weapons" / "Icons" / (name + ".png"));
  // A picture that cannot be loaded leaves the icon null and does not stop the start.
  if (!picture) return nullptr;
  return std::make_shared<engine::Texture2D>(std::move(*picture));
}

}  // namespace

void WeaponsManager::InitWeaponsManager(std::vector<WeaponMeta> weaponMetas, engine::Transform* root) {
  Reset();  // the old records unfile their flags before the new ones file theirs
  auto manager = std::make_unique<WeaponsManager>();
  manager->weaponMetas = std::move(weaponMetas);
  // Installed before Start runs, so Get already finds an instance while the records initialise.
  _instance = std::move(manager);
  _instance->Start(root);
}

void WeaponsManager::Reset() {
  // Destroys the records, so pointers from Get, such as the meta of a loadout slot, must be looked
  // up again afterwards.
  _instance.reset();
  _armSkinMaterial.reset();
}

const WeaponMeta* WeaponsManager::Get(int id) {
  if (id == 0 || !_instance) return nullptr;
  // The first match wins, which is why a later record with the same id stays hidden.
  for (const WeaponMeta& meta : _instance->weaponMetas)
    if (meta.id == id) return &meta;
  return nullptr;
}

std::vector<const WeaponMeta*> WeaponsManager::GetAll(
    const std::function<bool(const WeaponMeta&)>& predicate) {
  std::vector<const WeaponMeta*> found;
  if (!_instance) return found;
  for (const WeaponMeta& meta : _instance->weaponMetas)
    if (predicate(meta)) found.push_back(&meta);
  // The stable sort keeps records with equal ids in catalogue order.
  std::stable_sort(found.begin(), found.end(),
                   [](const WeaponMeta* a, const WeaponMeta* b) { return a->id < b->id; });
  return found;
}

WeaponControllerFpv* WeaponsManager::SpawnFpvWeapon(int id, engine::Transform* container) {
  const WeaponMeta* meta = Get(id);
  return meta != nullptr ? meta->SpawnFpvWeapon(container) : nullptr;
}

WeaponControllerTpv* WeaponsManager::SpawnTpvWeapon(int id, engine::Transform* container) {
  const WeaponMeta* meta = Get(id);
  // The pool belongs to the record, which the catalogue owns: growing it changes no look-up.
  return meta != nullptr ? const_cast<WeaponMeta*>(meta)->SpawnTpvWeapon(container) : nullptr;
}

void WeaponsManager::ReleaseWeapon(WeaponController* controller) {
  if (controller == nullptr) return;
  controller->CleanVEComponent();
  // Goes home to the root of its own record, or failing that to the catalogue's root. With
  // neither, the parent becomes null.
  engine::Transform* home = controller->meta != nullptr && controller->meta->_root != nullptr
                                ? controller->meta->_root
                                : (_instance ? _instance->_root : nullptr);
  controller->parent(home);
  controller->active(false);
}

void WeaponsManager::ReleaseWeapons(engine::Transform* container) {
  if (container == nullptr) return;
  // Runs backwards because releasing a weapon moves it out of the container, which shifts the
  // children after it. Children without a controller stay.
  for (int i = container->childCount() - 1; i >= 0; --i)
    if (auto* c = container->GetChild(i)->sceneObject()->GetComponent<WeaponController>()) ReleaseWeapon(c);
}

// Draws the third-person model twice, over black and over white, and works out colour and coverage
// from the difference. The result is cropped to the visible pixels. Returns null without a
// container or camera, for an id that spawns nothing, for a model with no visible mesh, or when a
// render fails.
std::shared_ptr<engine::Texture2D> WeaponsManager::CaptureIcon(engine::Transform* container, int id,
                                                               float angleX, float angleY, float angleZ,
                                                               engine::Camera* camera, int width,
                                                               int height) {
  if (container == nullptr || camera == nullptr) return nullptr;
  TransformEx::Normalize(container);
  WeaponControllerTpv* controller = SpawnTpvWeapon(id, container);
  if (controller == nullptr) return nullptr;
  engine::Transform* weapon = controller->transform();
  for (int i = 0; i < weapon->childCount(); ++i) TransformEx::Normalize(weapon->GetChild(i));
  auto bounds = [&]() -> std::optional<engine::AABB> {
    std::optional<engine::AABB> all;
    for (engine::MeshRenderer* r : weapon->sceneObject()->GetComponentsInChildren<engine::MeshRenderer>()) {
      if (!r->enabled() || r->filter() == nullptr || !r->filter()->mesh) continue;
      const engine::AABB b = r->bounds();
      // The first box seeds the union, so the origin is not drawn into it by accident.
      if (!all) all = b;
      all->Encapsulate(b.min);
      all->Encapsulate(b.max);
    }
    return all;
  };
  std::optional<engine::AABB> box = bounds();
  if (!box) {
    ReleaseWeapons(container);
    return nullptr;
  }
  // Centres the model on the container before the container turns, so that it rotates about its
  // own middle.
  weapon->SetLocalPosition(-box->center());
  container->SetLocalEulerAngles({angleX, angleY, angleZ});
  // Measured again, because turning the model changes its axis-aligned box.
  box = bounds();
  const glm::vec3 e = box->extents();
  // Half the view height at distance 1, about 0.577 for a 60 degree view. With extents 1, 0.3 and
  // 0.2 the distance below is 1 / 0.577 + 0.2 = 1.93. Adding the depth puts the near face of the
  // box at 1.73, where half the height of the view is just 1.
  const float h = std::tan(glm::radians(camera->fieldOfView) * 0.5f);
  const float aspect = static_cast<float>(width) / static_cast<float>(std::max(1, height));
  // Never closer than the camera's near plane, which would cut the model away.
  const float distance =
      std::max(e.x >= e.y ? e.x / h + e.z : e.y * aspect / h + e.z, camera->nearClipPlane + e.z * 2.0f);
  container->SetLocalPosition(camera->transform()->position() + camera->transform()->forward() * distance);

  // The camera is the caller's, so its settings are kept and put back before the renders are
  // checked for failure.
  const engine::ClearFlags flags = camera->clearFlags;
  const glm::vec4 background = camera->backgroundColor;
  camera->clearFlags = engine::ClearFlags::SolidColor;
  camera->backgroundColor = {0, 0, 0, 1};
  std::optional<engine::Texture2D> black = engine::SceneRenderer::RenderToTexture(width, height);
  camera->backgroundColor = {1, 1, 1, 1};
  std::optional<engine::Texture2D> white = engine::SceneRenderer::RenderToTexture(width, height);
  camera->clearFlags = flags;
  camera->backgroundColor = background;
  // Released ahead of the check below, so a failed render also returns the weapon.
  ReleaseWeapons(container);
  if (!black || !white) return nullptr;

  // The colour over black and over white gives the coverage: alpha = black + 1 - white.
  auto icon = std::make_shared<engine::Texture2D>(width, height);
  // An inverted, empty box: x1 stays at -1 until a pixel is found.
  int x0 = width, y0 = height, x1 = -1, y1 = -1;
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      const engine::Color32 b = black->GetPixel(x, y), w = white->GetPixel(x, y);
      // Pure black over black and pure white over white means that nothing covers this pixel, so
      // it must not widen the crop.
      if (b.r == 0 && b.g == 0 && b.b == 0 && w.r == 255 && w.g == 255 && w.b == 255) continue;
      // Red alone is enough, as coverage affects the channels alike. Red 100 over black and 227
      // over white gives an alpha of 128, and dividing it out restores the full colour, 100 * 255
      // / 128 = 199. The lower limit of 1 avoids a division by zero.
      const int a = std::clamp(255 + b.r - w.r, 1, 255);
      auto un = [a](int c) { return static_cast<uint8_t>(std::clamp(c * 255 / a, 0, 255)); };
      icon->SetPixel(x, y, {un(b.r), un(b.g), un(b.b), static_cast<uint8_t>(a)});
      x0 = std::min(x0, x);
      y0 = std::min(y0, y);
      x1 = std::max(x1, x);
      y1 = std::max(y1, y);
    }
  // With nothing visible there is no box to crop to, so the full-size picture is returned.
  if (x1 < 0) return icon;
  // Both ends are inclusive, hence the 1: columns 10 to 19 make a width of 10.
  auto cropped = std::make_shared<engine::Texture2D>(x1 - x0 + 1, y1 - y0 + 1);
  for (int y = y0; y <= y1; ++y)
    for (int x = x0; x <= x1; ++x) cropped->SetPixel(x - x0, y - y0, icon->GetPixel(x, y));
  return cropped;
}

void WeaponsManager::Start(engine::Transform* root) {
  _root = root;
  // A later record with an earlier one's id is never looked up; it gets no flag, as its key is taken.
  std::set<int> ids;
  for (WeaponMeta& meta : weaponMetas) {
    const bool first = ids.insert(WeaponMeta::IdOf(meta.category, meta.subIndex)).second;
    meta.InitWeaponMeta(root, first);
  }
  DoComputeQualities();
  DoLoadIcons();
}

// Takes two passes, since a bar shows a weapon's place between the extremes of the whole
// catalogue. The ranges given to Lerp start above 0, so even the weakest weapon shows some bar.
void WeaponsManager::DoComputeQualities() {
  Extremes damage, accuracy, fireRate, capacity, range;
  for (const WeaponMeta& meta : weaponMetas) {
    damage.Add(meta.shootSettings.damage);
    accuracy.Add(Spread(meta));
    fireRate.Add(meta.shootSettings.fireRate);
    capacity.Add(static_cast<float>(meta.shootSettings.bulletsPerClip));
    range.Add(meta.shootSettings.damageRange);
  }
  // Lowers the top of the scale so that one very strong weapon does not flatten the other bars.
  // Damage above the cap is clamped to a full ratio.
  damage.max = std::min(damage.max, MAX_DAMAGE_BAR);

  for (WeaponMeta& meta : weaponMetas) {
    for (WeaponQuality& quality : meta.qualities) {
      switch (quality.property) {
        case WeaponProperty::Damage:
          quality.value = Lerp(0.3f, 0.92f, damage.Ratio(meta.shootSettings.damage));
          break;
        case WeaponProperty::Accuracy:
          // Inverted because a small spread is good. On a scale from 0 to 2.5 a spread of 0.1
          // gives 1 - 0.04 = 0.96, and a bar of about 0.93.
          quality.value = Lerp(0.3f, 0.96f, 1.0f - accuracy.Ratio(Spread(meta)));
          break;
        case WeaponProperty::FireRate:
          // A rate of 5 on a scale from 0 to 13 is a ratio of 0.38 and a bar of about 0.48.
          quality.value = Lerp(0.24f, 0.86f, fireRate.Ratio(meta.shootSettings.fireRate));
          break;
        case WeaponProperty::Capacity:
          quality.value =
              Lerp(0.46f, 0.96f, capacity.Ratio(static_cast<float>(meta.shootSettings.bulletsPerClip)));
          break;
        case WeaponProperty::MoveSpeed:
          // Taken from the record alone, not compared with the others: a slowdown of 0.25 gives
          // 0.28 + 0.62 * 0.75, about 0.75.
          quality.value = Lerp(0.28f, 0.9f, std::clamp(1.0f - meta.decreaseMoveSpeed, 0.0f, 1.0f));
          break;
        // Measured from 0 and not from the lowest radius, so a weapon without a blast stays at 0.4
        // and the widest blast reaches 0.9.
        case WeaponProperty::Range: {
          // No weapon with a blast radius leaves every range bar at its low end.
          const float t =
              range.max > 0 ? std::clamp(meta.shootSettings.damageRange / range.max, 0.0f, 1.0f) : 0.0f;
          quality.value = Lerp(0.4f, 0.9f, t);
          break;
        }
      }
    }
  }
}

void WeaponsManager::DoLoadIcons() {
  for (WeaponMeta& meta : weaponMetas) {
    // The id names the files, so a changed id also needs its pictures renamed: the plain one and
    // the one ending in _flat.
    const std::string id = std::to_string(meta.id);
    meta.icon = LoadIcon(id);
    meta.iconFlat = LoadIcon(id + "_flat");
  }
}
