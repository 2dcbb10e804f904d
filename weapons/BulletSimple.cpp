/*
 * Flies a fast bullet with a thin tracer box that follows its direction of travel. The mesh and
 * material of the tracer are made by the first instance initialised and reused by later ones,
 * while each bullet has its own tracer child. Whether that child is switched on doubles as the
 * mark of a flight already begun, so cleaning must hide it before the instance is reused.
 */
#include "weapons/BulletSimple.h"

#include "engine/core/Random.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "frame/ObjectsPool.h"
#include "players/PlayersManager.h"
#include "weapons/WeaponsHooks.h"
#include "world/BoxBuilder.h"

void BulletSimple::InitVEComponent() {
  AmmoCollisionFirst::InitVEComponent();
  _speed = SPEED;
  _lifeTime = LIFE_TIME;
  _gravity = GRAVITY;
  if (!_traceMesh) _traceMesh = BuildTraceMesh();
  if (!_traceMaterial) _traceMaterial = BuildTraceMaterial();
  _tracer = CreateChild("Tracer");
  _tracer->sceneObject()->AddComponent<engine::MeshFilter>()->mesh = _traceMesh;
  _tracer->sceneObject()->AddComponent<engine::MeshRenderer>()->material(_traceMaterial);
}

void BulletSimple::CleanVEComponent() {
  AmmoCollisionFirst::CleanVEComponent();
  // The tracer is missing if cleaning comes before InitVEComponent.
  if (_tracer != nullptr) _tracer->sceneObject()->SetActive(false);
}

bool BulletSimple::tracerShown() const {
  return _tracer != nullptr && _tracer->sceneObject()->activeSelf();
}

void BulletSimple::OnAmmoUpdate() {
  AmmoCollisionFirst::OnAmmoUpdate();
  // A hit in the base step has already released the bullet, and showing the tracer now would leave
  // it on in the pool.
  if (!active()) return;
  const bool firstStep = !tracerShown();
  if (firstStep) _tracer->sceneObject()->SetActive(true);
  const glm::vec3 moved = position() - _oldPos;
  // A step without movement, as with a zero delta time, has no direction to normalise.
  if (glm::length(moved) <= 0.0f) return;
  // The light gravity bends a bullet's path by a fraction of a degree a step: the tracer is turned again
  // only once it is off by more than about half a degree.
  const glm::vec3 along = glm::normalize(moved);
  // The dot product of two unit vectors is the cosine of the angle between them, so a smaller
  // value means a larger turn. At the default gravity a level shot gains only 0.04 units per
  // second of fall in 0.4 s against a speed of 350, so the direction set in the first step
  // normally lasts the flight.
  if (firstStep || glm::dot(along, _tracerDirection) < TRACER_TURN_COS) {
    _tracer->SetForward(along);
    _tracerDirection = along;
  }
}

void BulletSimple::OnAmmoDead(bool /*timeOut*/) {
  ObjectsPool<BulletSimple>::instance().Release(this);
}

void BulletSimple::OnHitWorldBlock(const Raycast& hit) {
  PlayerProject* shooter = owner();
  // Only shots owned by someone other than the local player sound on impact; the dust below
  // appears for every shot.
  if (shooter != nullptr && shooter != PlayersManager::localPlayer)
    WeaponsHooks::Play3DSound("impact-" + std::to_string(engine::Random::Range(1, 5)), hit.position, 1.0f);
  WeaponsHooks::SpawnBlockImpactDust(hit.position, hit.normal, hit.dataBlock);
}

std::shared_ptr<engine::Mesh> BulletSimple::BuildTraceMesh() {
  BoxBuilder builder(false);
  const glm::vec3 min(-0.015f, -0.015f, -0.5f), max(0.015f, 0.015f, 0.5f);
  for (BoxSide side :
       {BoxSide::Front, BoxSide::Back, BoxSide::Right, BoxSide::Left, BoxSide::Top, BoxSide::Bottom})
    builder.BuildBoxFace(min, max, engine::Rect(0, 0, 1, 1), false, side);
  return builder.CreateMesh();
}

std::shared_ptr<engine::Material> BulletSimple::BuildTraceMaterial() {
  auto material = engine::Material::Create(TRACE_MATERIAL, engine::ShaderKind::Color);
  material->color = glm::vec4(1.0f, 0.92f, 0.55f, 1.0f);
  return material;
}

void BulletSimple::ResetShared() {
  _traceMesh.reset();
  _traceMaterial.reset();
}
