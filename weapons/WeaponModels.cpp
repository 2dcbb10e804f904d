/*
 * Builds the weapon models out of coloured boxes and their animations out of keyframes written in
 * code. AttachTemplates makes a first-person and a third-person template for each record; both get
 * their gun from BuildGun, and the first-person one also gets arms and the state machine of
 * BuildController. WeaponMeta::InitWeaponMeta copies these templates, so they must be attached
 * before it runs. The parts are tied together by strings: the clips move the node named "Model",
 * transitions name their states, and weapon controllers look up points by path.
 */
#include "weapons/WeaponModels.h"

#include <algorithm>
#include <glm/vec4.hpp>
#include <map>
#include <string>

#include "engine/anim/AnimationClip.h"
#include "engine/anim/Animator.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "frame/TransformEx.h"
#include "weapons/PlaySoundScript.h"
#include "world/BoxBuilder.h"

namespace {

using engine::AnimatedProperty;
using engine::Interpolation;

// The static map keeps each material for the rest of the program. Since boxes share them, changing
// a returned material recolours every box that uses it. A colour with an alpha below 1 is created
// with 3000 in place of 2000.
std::shared_ptr<engine::Material> Colour(const glm::vec4& rgba,
                                         engine::ShaderKind shader = engine::ShaderKind::Lit) {
  // One material per colour, shared by every model that uses it.
  static std::map<std::tuple<float, float, float, float, int>, std::shared_ptr<engine::Material>> cache;
  // The shader is part of the key, so the same colour drawn as Lit and as Particle stays two
  // materials. Components match only when exactly equal.
  auto key = std::make_tuple(rgba.r, rgba.g, rgba.b, rgba.a, static_cast<int>(shader));
  auto& m = cache[key];
  if (!m) {
    m = engine::Material::Create("Weapons/Box", shader, nullptr, rgba.a < 1.0f ? 3000 : 2000);
    m->color = rgba;
  }
  return m;
}

// Centred on the origin: a size of 0.2 on an axis spans -0.1 to 0.1. The loop relies on the
// BoxSide values running from 0 to 5. Unlike the materials, a new mesh is made on each call.
std::shared_ptr<engine::Mesh> BoxMesh(const glm::vec3& size) {
  BoxBuilder builder(false);
  const glm::vec3 h = size * 0.5f;
  for (int side = 0; side < 6; ++side)
    builder.BuildBoxFace(-h, h, engine::Rect(0, 0, 1, 1), false, static_cast<BoxSide>(side));
  return builder.CreateMesh();
}

// A box of `size` centred at `at` under parent, in world units.
engine::Transform* Box(engine::Transform* parent, const std::string& name, const glm::vec3& at,
                       const glm::vec3& size, const glm::vec4& rgba,
                       engine::ShaderKind shader = engine::ShaderKind::Lit) {
  // The position and size are local to the parent, so a scaled parent such as the third-person
  // "Model" enlarges both.
  engine::Transform* t = TransformEx::CreateChild(parent, name);
  t->SetLocalPosition(at);
  t->sceneObject()->AddComponent<engine::MeshFilter>()->mesh = BoxMesh(size);
  t->sceneObject()->AddComponent<engine::MeshRenderer>()->material(Colour(rgba, shader));
  return t;
}

// A bare transform without a mesh, there to mark a place that can be found by its name.
engine::Transform* Point(engine::Transform* parent, const std::string& name, const glm::vec3& at) {
  engine::Transform* t = TransformEx::CreateChild(parent, name);
  t->SetLocalPosition(at);
  return t;
}

// The proportions BuildGun multiplies out: length runs along z, height along y, and barrel is the
// barrel's thickness on both x and y. For grenades and melee weapons BuildGun reads just the
// colours, because their boxes have fixed sizes.
struct Look {
  float length, height, barrel;
  glm::vec4 body, metal;
};

// The special kinds are tested before the category, so a projectile weapon filed under Heavies
// gets the launcher's shape and not that of a heavy gun.
Look LookOf(const WeaponMeta& m) {
  const glm::vec4 dark(0.18f, 0.19f, 0.21f, 1), steel(0.45f, 0.47f, 0.5f, 1), wood(0.45f, 0.28f, 0.14f, 1),
      olive(0.3f, 0.36f, 0.2f, 1), sand(0.62f, 0.55f, 0.38f, 1);
  if (m.meleeSettings.isMelee) return {0.3f, 0.04f, 0.0f, dark, steel};
  if (m.shootSettings.projectileWeapon) return {0.9f, 0.16f, 0.14f, olive, dark};
  if (m.shootSettings.grenade) return {0.1f, 0.1f, 0.0f, olive, dark};
  if (m.shootSettings.useShotgunSpread) return {0.8f, 0.09f, 0.05f, wood, dark};
  switch (m.category) {
    case WeaponCategory::Pistols:
      return {0.24f, 0.1f, 0.03f, dark, steel};
    case WeaponCategory::Heavies:
      return {0.95f, 0.14f, 0.05f, dark, olive};
    case WeaponCategory::Rifles:
      return {m.accuracySettings.isSniper ? 1.0f : 0.65f, 0.1f, 0.035f,
              m.accuracySettings.isSniper ? sand : dark, steel};
    default:
      return {0.0f, 0.0f, 0.0f, dark, steel};
  }
}

// The gun itself under "Model", pointing along +z, with the named points the records use.
void BuildGun(engine::Transform* model, const WeaponMeta& m) {
  const Look look = LookOf(m);
  const float L = look.length, H = look.height;
  // A blank weapon has no boxes but still gets its "GunPoint", so a lookup of that name finds a
  // transform.
  if (m.category == WeaponCategory::Blank) {
    Point(model, "GunPoint", {0, 0, 0.2f});
    return;
  }
  if (m.shootSettings.grenade) {
    Box(model, "Grenade", {0, 0, 0.05f}, {0.07f, 0.09f, 0.07f}, look.body);
    Box(model, "Lever", {0, 0.055f, 0.05f}, {0.02f, 0.02f, 0.06f}, look.metal);
    Point(model, "GunPoint", {0, 0, 0.1f});
    return;
  }
  if (m.meleeSettings.isMelee) {
    Box(model, "Handle", {0, 0, 0}, {0.035f, 0.035f, 0.12f}, look.body);
    Box(model, "Blade", {0, 0.005f, 0.17f}, {0.012f, 0.04f, 0.22f}, glm::vec4(0.78f, 0.8f, 0.84f, 1));
    Point(model, "GunPoint", {0, 0, 0.3f});
    return;
  }
  // All parts scale with L and H. A rifle with L 0.65 has a body from z -0.0325 to 0.3575 and a
  // barrel from 0.341 to 0.634: the two overlap a little, so no gap shows, and the muzzle point at
  // 0.67 lies just in front of the barrel.
  Box(model, "Body", {0, 0, L * 0.25f}, {H * 0.7f, H, L * 0.6f}, look.body);
  Box(model, "Barrel", {0, H * 0.2f, L * 0.75f}, {look.barrel, look.barrel, L * 0.45f}, look.metal);
  Box(model, "Grip", {0, -H * 0.9f, 0.0f}, {H * 0.5f, H * 1.1f, H * 0.6f}, look.body);
  if (m.category != WeaponCategory::Pistols && !m.shootSettings.projectileWeapon)
    Box(model, "Stock", {0, -H * 0.1f, -L * 0.2f}, {H * 0.5f, H * 0.9f, L * 0.3f}, look.body);
  // Pistols, shotguns and launchers get no separate magazine box, nor does a weapon without a clip
  // size.
  if (m.shootSettings.bulletsPerClip > 0 && !m.shootSettings.useShotgunSpread &&
      !m.shootSettings.projectileWeapon && m.category != WeaponCategory::Pistols)
    Box(model, "Magazine", {0, -H * 1.0f, L * 0.3f}, {H * 0.45f, H * 1.2f, H * 0.7f}, look.metal);
  // A sniper weapon gets a long dark tube, 0.35 for a length of 1.0, even when aiming is not
  // enabled; other aiming weapons get a small block, 0.03 long for a height of 0.1.
  if (m.accuracySettings.isSniper || m.aimSettings.enableAim)
    Box(model, "Sight", {0, H * 0.7f, L * 0.2f},
        {H * 0.3f, H * 0.35f, m.accuracySettings.isSniper ? L * 0.35f : H * 0.3f},
        m.accuracySettings.isSniper ? glm::vec4(0.1f, 0.1f, 0.1f, 1) : look.metal);
  // Slightly thinner than the barrel, 0.126 against 0.14, and centred on the muzzle end. With L
  // 0.9 it runs from 0.79 to 1.01 while the barrel stops at about 0.878, so its front sticks out.
  // As a node of its own it can be named by a record's projectile path.
  if (m.shootSettings.projectileWeapon)
    Box(model, "Rocket", {0, H * 0.2f, L * 1.0f}, {look.barrel * 0.9f, look.barrel * 0.9f, 0.22f},
        glm::vec4(0.55f, 0.6f, 0.3f, 1));
  Point(model, "GunPoint", {0, H * 0.2f, L * 1.0f + 0.02f});
  Point(model, "Casing", {H * 0.4f, H * 0.3f, L * 0.3f});
}

// Key times are shares of the length, so one list fits any duration: a key at 0.25 in a clip of
// 0.2 s falls at 0.05 s. An empty list adds no curves and leaves that part of the transform alone,
// as "Idle" and "Jump" do with the rotation.
engine::AnimationClip Pose(std::string name, float length, engine::AnimationWrapMode wrap,
                           std::vector<std::pair<float, glm::vec3>> positions,
                           std::vector<std::pair<float, glm::vec3>> eulers) {
  engine::AnimationClip clip;
  clip.name = std::move(name);
  clip.length = length;
  clip.wrapMode = wrap;
  const AnimatedProperty pos[3] = {AnimatedProperty::PositionX, AnimatedProperty::PositionY,
                                   AnimatedProperty::PositionZ};
  const AnimatedProperty rot[3] = {AnimatedProperty::EulerX, AnimatedProperty::EulerY,
                                   AnimatedProperty::EulerZ};
  for (int axis = 0; axis < 3; ++axis) {
    std::vector<engine::Keyframe> p, r;
    for (auto& [t, v] : positions) p.push_back({t * length, v[axis], 0, 0});
    for (auto& [t, v] : eulers) r.push_back({t * length, v[axis], 0, 0});
    // The path is relative to the node carrying the animator, where BuildFpv creates "Model".
    // Renaming either side alone would leave the gun still. The arms are siblings of "Model" and
    // are not moved by these curves.
    if (!p.empty()) clip.AddCurve("Model", pos[axis], Interpolation::Linear, p);
    if (!r.empty()) clip.AddCurve("Model", rot[axis], Interpolation::Linear, r);
  }
  return clip;
}

std::shared_ptr<const engine::AnimationClip> Share(engine::AnimationClip clip) {
  return std::make_shared<const engine::AnimationClip>(std::move(clip));
}

}  // namespace

// Adds the states first, then the parameters, then the transitions that refer to both by name.
// Nothing here leads into "Fire" or "Reload"; they have just their way back to "Idle", so they
// have to be entered by name from code.
std::shared_ptr<engine::AnimatorController> WeaponModels::BuildController(const WeaponMeta& m) {
  using engine::AnimationWrapMode;
  using P = engine::AnimatorParameterType;
  using Mode = engine::AnimatorCondition::Mode;
  const glm::vec3 rest(0), down(0, -0.35f, -0.1f);
  auto c = std::make_shared<engine::AnimatorController>();
  // The clip takes 80 % of the interval between shots: 10 shots a second give 0.08 s of the 0.1 s
  // available. The limits hold a rate of 1 to 0.5 s and a rate of 20 to 0.06 s; a rate of 0 gets
  // 0.2 s.
  const float fireLength =
      std::clamp(m.shootSettings.fireRate > 0 ? 0.8f / m.shootSettings.fireRate : 0.2f, 0.06f, 0.5f);
  // The lower bound keeps the clip from having no length when a record has a reload time of 0.
  const float reload = std::max(m.reloadSettings.animationTime, 0.1f);
  c->AddState("Draw", Share(Pose("Draw", 0.35f, AnimationWrapMode::Once, {{0, down}, {1, rest}},
                                 {{0, {40, 0, 0}}, {1, rest}})));
  c->AddState(
      "Idle",
      Share(Pose("Idle", 2.0f, AnimationWrapMode::Loop, {{0, rest}, {0.5f, {0, -0.006f, 0}}, {1, rest}}, {})),
      1, true);
  c->AddState("Fire", Share(Pose("Fire", fireLength, AnimationWrapMode::Once,
                                 {{0, rest}, {0.25f, {0, 0.01f, -0.05f}}, {1, rest}},
                                 {{0, rest}, {0.25f, {-8, 0, 0}}, {1, rest}})));
  // The same jolt as "Fire" but weaker, 0.025 back instead of 0.05 and 3 degrees instead of 8, so
  // the view along the sight is disturbed less.
  c->AddState("Aim Fire", Share(Pose("Aim Fire", fireLength, AnimationWrapMode::Once,
                                     {{0, rest}, {0.25f, {0, 0.004f, -0.025f}}, {1, rest}},
                                     {{0, rest}, {0.25f, {-3, 0, 0}}, {1, rest}})));
  // The model stays in "Reload" for the whole reload time: the refill at 80 % happens inside it.
  c->AddState("Reload",
              Share(Pose("Reload", reload, AnimationWrapMode::Once,
                         {{0, rest}, {0.2f, {0.05f, -0.2f, 0}}, {0.85f, {0.05f, -0.2f, 0}}, {1, rest}},
                         {{0, rest}, {0.2f, {20, 0, -30}}, {0.85f, {20, 0, -30}}, {1, rest}})));
  // The first and last keys are equal, so the loop restarts without a jump; the tilt stays
  // constant and the position alone sways.
  c->AddState("Run",
              Share(Pose("Run", 0.6f, AnimationWrapMode::Loop,
                         {{0, {0.05f, -0.05f, 0}}, {0.5f, {0.08f, -0.03f, 0}}, {1, {0.05f, -0.05f, 0}}},
                         {{0, {10, -30, 0}}, {1, {10, -30, 0}}})),
              1, true);
  c->AddState("Jump", Share(Pose("Jump", 0.5f, AnimationWrapMode::Once,
                                 {{0, rest}, {0.3f, {0, -0.04f, 0}}, {1, rest}}, {})));
  for (int n = 1; n <= 3; ++n) {
    // The second attack swings to the opposite side of the first and third; the third differs from
    // the first by its steeper pitch, 60 degrees instead of 20.
    const float side = n == 2 ? -1.0f : 1.0f;
    c->AddState("Attack " + std::to_string(n),
                Share(Pose("Attack " + std::to_string(n), 0.4f, AnimationWrapMode::Once,
                           {{0, rest}, {0.4f, {0.1f * side, 0.05f, 0.15f}}, {1, rest}},
                           {{0, rest}, {0.4f, {n == 3 ? 60.0f : 20.0f, -50 * side, 0}}, {1, rest}})));
  }
  // The clip covers the throw's three timers in a row. Timers of 0.3, 0.2 and 0.5 s give 1 s, with
  // the forward thrust at 0.25 s and the hand lowered at 0.5 s. If they add up to less than 0.2 s,
  // the clip still lasts 0.2 s.
  const float throwLength =
      m.shootSettings.throwDelay + m.shootSettings.hideGrenadeTimer + m.shootSettings.showGrenadeTimer;
  c->AddState(
      "Throw",
      Share(Pose("Throw", std::max(throwLength, 0.2f), AnimationWrapMode::Once,
                 {{0, rest}, {0.1f, {0, 0.1f, -0.15f}}, {0.25f, {0, 0, 0.3f}}, {0.5f, down}, {1, rest}},
                 {{0, rest}, {0.1f, {-40, 0, 0}}, {0.25f, {30, 0, 0}}, {1, rest}})));
  // The machine therefore starts by raising the weapon and reaches "Idle" when that clip ends.
  c->defaultState = "Draw";
  c->AddParameter("isAiming", P::Bool);
  c->AddParameter("Shoot", P::Trigger);
  c->AddParameter("Throw", P::Trigger);
  c->AddParameter("Jump", P::Trigger);
  c->AddParameter("Run", P::Float);
  for (int n = 1; n <= 3; ++n) c->AddParameter("Attack " + std::to_string(n), P::Trigger);
  // These states play to their end, an exit time of 1, and then blend back over 0.05 s without any
  // condition. A new one-shot state needs an entry here, or it has no way out.
  for (const char* back :
       {"Draw", "Fire", "Aim Fire", "Reload", "Jump", "Attack 1", "Attack 2", "Attack 3", "Throw"}) {
    engine::AnimatorTransition& t = c->AddTransition(back, "Idle");
    t.hasExitTime = true;
    t.exitTime = 1.0f;
    t.duration = 0.05f;
  }
  c->AddTransition("Idle", "Aim Fire").conditions = {{"Shoot", Mode::If, 0}};
  c->AddTransition("Idle", "Throw").conditions = {{"Throw", Mode::If, 0}};
  c->AddTransition("Idle", "Jump").conditions = {{"Jump", Mode::If, 0}};
  // A value of exactly 0.1 meets neither this condition nor the one back, so the current state is
  // kept.
  c->AddTransition("Idle", "Run").conditions = {{"Run", Mode::Greater, 0.1f}};
  c->AddTransition("Run", "Idle").conditions = {{"Run", Mode::Less, 0.1f}};
  for (int n = 1; n <= 3; ++n) {
    // The trigger and the state share one name, so this string serves as both. Attacks can start
    // from "Run" as well as "Idle", whereas shooting, jumping and throwing have transitions from
    // "Idle" alone.
    const std::string state = "Attack " + std::to_string(n);
    c->AddTransition("Idle", state).conditions = {{state, Mode::If, 0}};
    c->AddTransition("Run", state).conditions = {{state, Mode::If, 0}};
  }
  return c;
}

// Nests root, "Animator" and "Model". The root is left free for placement under a container, the
// middle node holds the resting offset, and the clips move the innermost one.
engine::SceneObject* WeaponModels::BuildFpv(const WeaponMeta& m, engine::Transform* parent) {
  engine::SceneObject* root = engine::SceneObject::Create("Fpv " + m.name, parent);
  engine::Transform* anim = TransformEx::CreateChild(&root->transform(), "Animator");
  // The offset belongs on this node and not on "Model": the clips write the local position of
  // "Model" around zero and would overwrite it there.
  anim->SetLocalPosition(m.aimSettings.enableAim ? m.aimSettings.defaultPosition
                                                 : glm::vec3(0.12f, -0.14f, 0.3f));
  auto* animator = anim->sceneObject()->AddComponent<engine::Animator>(BuildController(m));
  // Bound to the state, so the sound goes with entering "Draw" and needs no call from the weapon
  // controller.
  if (!m.soundSettings.drawSound.empty())
    animator->AddBehaviour<PlaySoundScript>("Draw", m.soundSettings.drawSound);
  engine::Transform* model = TransformEx::CreateChild(anim, "Model");
  BuildGun(model, m);
  // The right forearm reaching to the grip, and the left one to the fore-end; skin-coloured until the
  // arm material is put on.
  engine::Transform* arms = Box(anim, "arms_mesh", {0.05f, -0.12f, -0.12f}, {0.09f, 0.09f, 0.36f},
                                glm::vec4(0.93f, 0.76f, 0.55f, 1));
  arms->SetLocalEulerAngles({-12, -10, 0});
  // Melee and blank weapons show the right arm alone.
  if (!m.meleeSettings.isMelee && m.category != WeaponCategory::Blank)
    Box(anim, "arm_left", {-0.1f, -0.1f, 0.12f}, {0.085f, 0.085f, 0.34f}, glm::vec4(0.93f, 0.76f, 0.55f, 1))
        ->SetLocalEulerAngles({-10, 25, 0});
  // The template itself stays inactive; SpawnFpvWeapon activates the copy made from it.
  root->SetActive(false);
  return root;
}

// The same gun without arms or an animator. The scale sits on "Model", so the root can be
// normalised to the hand without losing it; a rifle 0.65 long becomes 10.4 model units.
engine::SceneObject* WeaponModels::BuildTpv(const WeaponMeta& m, engine::Transform* parent) {
  engine::SceneObject* root = engine::SceneObject::Create("Tpv " + m.name, parent);
  engine::Transform* model = TransformEx::CreateChild(&root->transform(), "Model");
  // The avatar's hand mount works in model units, 16 to a world unit.
  model->SetLocalScale(glm::vec3(16.0f));
  BuildGun(model, m);
  root->SetActive(false);
  return root;
}

// Cases lie along z and differ in size and colour, while the projectile is built of two boxes. The
// result is inactive, so whoever uses it has to switch it on.
engine::SceneObject* WeaponModels::BuildShell(ShellCategory category, engine::Transform* parent) {
  engine::SceneObject* root = engine::SceneObject::Create("Shell", parent);
  const glm::vec4 brass(0.85f, 0.65f, 0.25f, 1), red(0.7f, 0.15f, 0.1f, 1);
  switch (category) {
    case ShellCategory::Large:
      Box(&root->transform(), "Case", {}, {0.018f, 0.018f, 0.07f}, brass);
      break;
    case ShellCategory::Small:
      Box(&root->transform(), "Case", {}, {0.014f, 0.014f, 0.035f}, brass);
      break;
    case ShellCategory::Revolver:
      Box(&root->transform(), "Case", {}, {0.016f, 0.016f, 0.04f}, brass);
      break;
    case ShellCategory::Shotgun:
      Box(&root->transform(), "Case", {}, {0.028f, 0.028f, 0.07f}, red);
      break;
    case ShellCategory::RPGProjectile:
      // The warhead spans z 0 to 0.2 and the tail -0.245 to 0.005, so they overlap slightly and
      // look like one body with its nose towards +z.
      Box(&root->transform(), "Warhead", {0, 0, 0.1f}, {0.1f, 0.1f, 0.2f}, glm::vec4(0.5f, 0.55f, 0.3f, 1));
      Box(&root->transform(), "Tail", {0, 0, -0.12f}, {0.05f, 0.05f, 0.25f}, glm::vec4(0.3f, 0.3f, 0.3f, 1));
      break;
  }
  root->SetActive(false);
  return root;
}

// Makes three variants of a shell's flight, each thrown farther and higher than the one before, so
// that ejected shells need not all move alike.
std::vector<std::shared_ptr<const engine::AnimationClip>> WeaponModels::BuildCasingClips() {
  std::vector<std::shared_ptr<const engine::AnimationClip>> clips;
  for (int n = 0; n < 3; ++n) {
    engine::AnimationClip clip;
    clip.name = "Eject" + std::to_string(n + 1);
    clip.length = 0.45f;
    // The first variant goes 0.35 sideways with no backward drift, the third 0.55 sideways and 0.1
    // back.
    const float out = 0.35f + 0.1f * n, up = 0.12f + 0.04f * n, back = -0.05f * n;
    const float times[] = {0.0f, 0.1f, 0.2f, 0.3f, 0.45f};
    // Passes f the share of the clip, 0 to 1, at each key time. The last time must equal the
    // clip's length for the share to reach 1.
    auto keys = [&](auto f) {
      std::vector<engine::Keyframe> k;
      for (float t : times) k.push_back({t, f(t / 0.45f), 0, 0});
      return k;
    };
    // The empty path puts the curves on the animated object itself, not on a child such as "Case".
    clip.AddCurve("", AnimatedProperty::PositionX, Interpolation::Linear,
                  keys([&](float u) { return out * u; }));
    // An arc that rises and falls back, minus a drop that grows with the square of time. In the
    // first variant the highest key is about 0.063 at 0.1 s, and the shell ends 0.4 below its
    // start.
    clip.AddCurve("", AnimatedProperty::PositionY, Interpolation::Linear,
                  keys([&](float u) { return up * 4.0f * u * (1.0f - u) - 0.4f * u * u; }));
    clip.AddCurve("", AnimatedProperty::PositionZ, Interpolation::Linear,
                  keys([&](float u) { return back * u; }));
    // Two full turns over the clip; the yaw below differs by variant, 200, 290 or 380 degrees.
    clip.AddCurve("", AnimatedProperty::EulerX, Interpolation::Linear,
                  keys([&](float u) { return 720.0f * u; }));
    clip.AddCurve("", AnimatedProperty::EulerY, Interpolation::Linear,
                  keys([&](float u) { return (200.0f + 90.0f * n) * u; }));
    clips.push_back(Share(std::move(clip)));
  }
  return clips;
}

// A core box with two crossed bars around it, all scaled from one size per category. The flash
// points along +z like the guns, so it fits a gun point without an extra turn.
engine::SceneObject* WeaponModels::BuildMuzzleFlash(MuzzleCategory category, int variant,
                                                    engine::Transform* parent) {
  engine::SceneObject* root = engine::SceneObject::Create("Flash", parent);
  // Shotguns take the last value, the largest flash.
  const float size = category == MuzzleCategory::Pistols   ? 0.12f
                     : category == MuzzleCategory::Rifles  ? 0.18f
                     : category == MuzzleCategory::Heavies ? 0.26f
                                                           : 0.3f;
  const glm::vec4 core(1.0f, 0.95f, 0.6f, 0.95f), outer(1.0f, 0.6f, 0.15f, 0.7f);
  Box(&root->transform(), "Core", {0, 0, size * 0.3f}, {size * 0.35f, size * 0.35f, size * 0.8f}, core,
      engine::ShaderKind::Particle);
  engine::Transform* star = Box(&root->transform(), "Star", {0, 0, size * 0.2f},
                                {size, size * 0.12f, size * 0.12f}, outer, engine::ShaderKind::Particle);
  // Both bars get the same roll, which keeps them at right angles. Variant 0 is an upright cross
  // and variant 1 a diagonal one; as the bars are equal, the pattern repeats every 90 degrees.
  star->SetLocalEulerAngles({0, 0, variant * 45.0f});
  Box(&root->transform(), "Star2", {0, 0, size * 0.2f}, {size * 0.12f, size, size * 0.12f}, outer,
      engine::ShaderKind::Particle)
      ->SetLocalEulerAngles({0, 0, variant * 45.0f});
  root->SetActive(false);
  return root;
}

// The records keep plain pointers to the templates, so the returned holder has to stay alive for
// as long as copies may still be made from them. SpawnTpvWeapon can do that late, when its pool
// grows. A second call would point the records at new templates and leave the earlier holder in
// place.
engine::SceneObject* WeaponModels::AttachTemplates(std::vector<WeaponMeta>& metas,
                                                   engine::Transform* parent) {
  engine::SceneObject* holder = engine::SceneObject::Create("WeaponTemplates", parent);
  for (WeaponMeta& m : metas) {
    m.fpvTemplate = BuildFpv(m, &holder->transform());
    m.tpvTemplate = BuildTpv(m, &holder->transform());
  }
  holder->SetActive(false);
  return holder;
}
