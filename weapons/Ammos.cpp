#include "weapons/Ammos.h"

#include "frame/ObjectsPool.h"
#include "frame/TransformEx.h"
#include "weapons/BulletProjectile.h"
#include "weapons/BulletSimple.h"

void Ammos::CreatePools(engine::Transform* persistentRoot) {
  ObjectsPool<BulletSimple>::instance().Create(TransformEx::CreateChild(persistentRoot, "SimpleBullets"),
                                               SIMPLE_INIT, SIMPLE_DELTA);
  ObjectsPool<BulletProjectile>::instance().Create(
      TransformEx::CreateChild(persistentRoot, "ProjectileBullets"), PROJECTILE_INIT, PROJECTILE_DELTA);
}

void Ammos::ResetPools() {
  ObjectsPool<BulletSimple>::ResetInstance();
  ObjectsPool<BulletProjectile>::ResetInstance();
  BulletSimple::ResetShared();
}
