/*
 * Sets up the pools from which shots are taken and to which OnAmmoDead returns them, so
 * CreatePools has to run before the first shot.
 */
#include "weapons/Ammos.h"

#include "frame/ObjectsPool.h"
#include "frame/TransformEx.h"
#include "weapons/BulletProjectile.h"
#include "weapons/BulletSimple.h"

void Ammos::CreatePools(engine::Transform* persistentRoot) {
  CreatePools(TransformEx::CreateChild(persistentRoot, "SimpleBullets"),
              TransformEx::CreateChild(persistentRoot, "ProjectileBullets"));
}

void Ammos::CreatePools(engine::Transform* simpleContainer, engine::Transform* projectileContainer) {
  ObjectsPool<BulletSimple>::instance().Create(simpleContainer, SIMPLE_INIT, SIMPLE_DELTA);
  ObjectsPool<BulletProjectile>::instance().Create(projectileContainer, PROJECTILE_INIT, PROJECTILE_DELTA);
}

void Ammos::ResetPools() {
  ObjectsPool<BulletSimple>::ResetInstance();
  ObjectsPool<BulletProjectile>::ResetInstance();
  // The tracer mesh and material are static and outlive the pool, so they are dropped separately;
  // the next bullet initialised builds them anew.
  BulletSimple::ResetShared();
}
