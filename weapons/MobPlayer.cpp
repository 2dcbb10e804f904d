/*
 * Builds the player's two part sets, cape, banner and weapon mount, and keeps them in step. The
 * inherited pose moves the 64x32 parts; the override then copies the body and limb transforms to
 * the square set and the right arm's to the weapon mount, while the heads of both sets turn
 * through headBoxes. The skin's proportions decide which set is visible, but hit tests use the
 * boxes of the 64x32 set with either skin.
 */
#include "weapons/MobPlayer.h"

#include <cmath>

#include "weapons/MobBanner.h"
#include "weapons/MobCape.h"
#include "weapons/MobSkinsManager.h"
#include "weapons/MobsManager.h"
#include "weapons/WeaponsManager.h"

namespace {

// A 64x32 part that is also a hit box, built as the biped table says with no inflation and no drop.
MobRendererCollision* HitPart(MobRendererCollision* part, bool mirror, glm::vec3 box, glm::ivec3 size,
                              glm::vec3 pivot) {
  // Texture size and mirror must be set before addBox, which works them into the mesh's texture
  // coordinates.
  part->setTextureSize(64, 32).setMirror(mirror).addBox(box.x, box.y, box.z, size.x, size.y, size.z, 0.0f);
  part->setRotationPoint(pivot.x, pivot.y, pivot.z);
  return part;
}

}  // namespace

MobRenderer* MobPlayer::SquarePart(int ox, int oy, bool mirror, bool doubleSide, glm::vec3 box,
                                   glm::ivec3 size, float inflate, glm::vec3 pivot) {
  MobRenderer* part = NewPart(ox, oy);
  part->setTextureSize(64, 64).setMirror(mirror).setDoubleSide(doubleSide);
  part->addBox(box.x, box.y, box.z, size.x, size.y, size.z, inflate);
  part->setRotationPoint(pivot.x, pivot.y, pivot.z);
  return part;
}

void MobPlayer::DoCreateMobRenderers() {
  const glm::ivec3 head(8, 8, 8), body(8, 12, 4), limb(4, 12, 4);
  auto* head32 = HitPart(NewPart<MobRendererCollision>(0, 0), false, {-4, -8, -4}, head, {0, 0, 0});
  bipedHead = head32;
  bipedHeadwear = NewPart(32, 0);
  bipedHeadwear->setTextureSize(64, 32).setDoubleSide().addBox(-4, -8, -4, 8, 8, 8, 0.5f);
  bipedHeadwear->setRotationPoint(0, 0, 0);
  auto* body32 = HitPart(NewPart<MobRendererCollision>(16, 16), false, {-4, 0, -2}, body, {0, 0, 0});
  auto* rightArm = HitPart(NewPart<MobRendererCollision>(40, 16), true, {-3, -2, -2}, limb, {-5, 2, 0});
  auto* leftArm = HitPart(NewPart<MobRendererCollision>(40, 16), false, {-1, -2, -2}, limb, {5, 2, 0});
  auto* rightLeg = HitPart(NewPart<MobRendererCollision>(0, 16), true, {-2, 0, -2}, limb, {-1.9f, 12, 0});
  auto* leftLeg = HitPart(NewPart<MobRendererCollision>(0, 16), false, {-2, 0, -2}, limb, {1.9f, 12, 0});
  // The inherited pose works through these base fields; the typed locals are kept for the hit-box
  // list below.
  bipedBody = body32;
  bipedRightArm = rightArm;
  bipedLeftArm = leftArm;
  bipedRightLeg = rightLeg;
  bipedLeftLeg = leftLeg;

  bipedHead64 = SquarePart(0, 0, false, false, {-4, -8, -4}, head, 0, {0, 0, 0});
  bipedHeadwear64 = SquarePart(32, 0, false, true, {-4, -8, -4}, head, 0.5f, {0, 0, 0});
  bipedBody64 = SquarePart(16, 16, false, false, {-4, 0, -2}, body, 0, {0, 0, 0});
  // The overlay repeats the body's box and pivot, 0.25 larger on every side, so it lies just
  // outside it.
  bipedBody2 = SquarePart(16, 32, false, false, {-4, 0, -2}, body, 0.25f, {0, 0, 0});
  bipedRightArm64 = SquarePart(40, 16, true, false, {-3, -2, -2}, limb, 0, {-5, 2, 0});
  // In the square layout the left arm and left leg have skin regions of their own, so they are not
  // mirrored copies of the right ones.
  bipedLeftArm64 = SquarePart(32, 48, false, false, {-1, -2, -2}, limb, 0, {5, 2, 0});
  bipedRightLeg64 = SquarePart(0, 16, true, false, {-2, 0, -2}, limb, 0, {-1.9f, 12, 0});
  bipedLeftLeg64 = SquarePart(16, 48, false, false, {-2, 0, -2}, limb, 0, {1.9f, 12, 0});
  bipedRightArm2 = SquarePart(40, 32, true, false, {-3, -2, -2}, limb, 0.25f, {-5, 2, 10});
  bipedLeftArm2 = SquarePart(48, 48, true, false, {-1, -2, -2}, limb, 0.25f, {5, 2, 0});
  bipedRightLeg2 = SquarePart(0, 32, true, false, {-2, 0, -2}, limb, 0.25f, {-1.9f, 12, 0});
  bipedLeftLeg2 = SquarePart(0, 48, true, false, {-2, 0, -2}, limb, 0.25f, {1.9f, 12, 0});

  // The head has to stay first: a head hit is recognised by its index, HEAD_BOX.
  _collisionBoxes = {head32, body32, rightArm, leftArm, rightLeg, leftLeg};

  _mobCape = MobsManager::Get<MobCape>(*this);
  // The cape takes the root's position here and again in each pose, since sneaking lowers the
  // root.
  if (_mobCape != nullptr) _mobCape->localPosition(_root->localPosition());
  _mobBanner = MobsManager::Get<MobBanner>(*this);
  if (_mobBanner != nullptr) {
    _mobBanner->scale(glm::vec3(0.75f));
    _mobBanner->localPosition({0.0f, 1.8f, -0.24f});
    _mobBanner->localEuler({0.0f, 180.0f, 0.0f});
  }
  // The outer node follows the right arm in each pose; the inner one is the parent given to the
  // weapon catalogue, so changing weapons leaves the arm-following node alone.
  _weaponsDummy = TransformEx::CreateChild(_root, "W");
  _weaponsContainer = TransformEx::CreateChild(_weaponsDummy, "I");
  // Both sets' heads are listed, so the look is already right when a new skin switches the visible
  // set.
  headBoxes = {bipedHead, bipedHeadwear, bipedHead64, bipedHeadwear64};
}

std::array<MobRenderer*, 7> MobPlayer::smallSet() const {
  return {bipedHead, bipedHeadwear, bipedBody, bipedRightArm, bipedLeftArm, bipedRightLeg, bipedLeftLeg};
}

std::array<MobRenderer*, 12> MobPlayer::squareSet() const {
  return {bipedHead64,     bipedHeadwear64, bipedBody64,    bipedBody2,    bipedRightArm64, bipedLeftArm64,
          bipedRightLeg64, bipedLeftLeg64,  bipedRightArm2, bipedLeftArm2, bipedRightLeg2,  bipedLeftLeg2};
}

void MobPlayer::CleanVEComponent() {
  MobHuman::CleanVEComponent();
  // Empty names hide the cape and banner, and id 0 releases the held models without spawning new
  // ones.
  SetEquipedCape("");
  SetEquipedBanner("");
  SetEquipedWeapon(0);
}

void MobPlayer::OnSkinTextureUpdated() {
  const auto skin = skinTexture();
  // A 64x64 skin selects the square set and a 64x32 one the small set; with no skin the small set
  // shows.
  const bool square = skin != nullptr && skin->width() == skin->height();
  for (MobRenderer* part : smallSet()) part->isVisible(!square);
  for (MobRenderer* part : squareSet()) part->isVisible(square);
}

void MobPlayer::SetEquipedCape(const std::string& capeName) {
  if (_mobCape == nullptr) return;
  _mobCape->bipedCloak->isVisible(!capeName.empty());
  // Taking the cape off ends here, so the hidden cloak keeps its last texture.
  if (capeName.empty()) return;
  auto skin = MobSkinsManager::GetSkinFromAllAvailable("Cape", capeName);
  if (!skin) skin = MobSkinsManager::GetDefaultSkin("Cape");
  if (skin) _mobCape->skinTexture(skin->skin);
}

void MobPlayer::SetEquipedBanner(const std::string& bannerName) {
  if (_mobBanner == nullptr) return;
  for (MobRenderer* part : {_mobBanner->bannerSlate, _mobBanner->bannerStand, _mobBanner->bannerTop})
    part->isVisible(!bannerName.empty());
  if (bannerName.empty()) return;
  auto skin = MobSkinsManager::GetSkinFromAllAvailable("Banner", bannerName);
  if (!skin) skin = MobSkinsManager::GetDefaultSkin("Banner");
  if (skin) _mobBanner->skinTexture(skin->skin);
}

void MobPlayer::SetEquipedWeapon(int weaponId) {
  // The third-person weapon models hang under "I": the old one goes back to the catalogue first.
  _equipedWeaponId = weaponId;
  // The id is stored first, so equipedWeapon() reports it even when there is no mount to hang a
  // model on.
  if (_weaponsContainer == nullptr) return;
  WeaponsManager::ReleaseWeapons(_weaponsContainer);
  if (weaponId != 0) WeaponsManager::SpawnTpvWeapon(weaponId, _weaponsContainer);
}

void MobPlayer::UpdateCollisionBoxes() {
  for (MobRendererCollision* box : _collisionBoxes) box->UpdateCollisionBox();
}

void MobPlayer::setRotationAngles(float par1, float par2, float par3, float par4, float par5, float par6) {
  // The base pose must come first, because the copies below read the transforms it has just
  // written.
  MobHuman::setRotationAngles(par1, par2, par3, par4, par5, par6);
  if (_mobCape != nullptr) _mobCape->localPosition(_root->localPosition());
  bipedBody64->CopyFromMobRenderer(*bipedBody);
  bipedBody2->CopyFromMobRenderer(*bipedBody);
  bipedRightArm64->CopyFromMobRenderer(*bipedRightArm);
  bipedRightArm2->CopyFromMobRenderer(*bipedRightArm);
  bipedLeftArm64->CopyFromMobRenderer(*bipedLeftArm);
  bipedLeftArm2->CopyFromMobRenderer(*bipedLeftArm);
  bipedRightLeg64->CopyFromMobRenderer(*bipedRightLeg);
  bipedRightLeg2->CopyFromMobRenderer(*bipedRightLeg);
  bipedLeftLeg64->CopyFromMobRenderer(*bipedLeftLeg);
  bipedLeftLeg2->CopyFromMobRenderer(*bipedLeftLeg);
  // The mount takes the arm's finished transform, including swing, sway and aim, so the weapon
  // moves with the hand.
  bipedRightArm->CopyToTransform(_weaponsDummy);
  // Standing still, par2 = 0 leaves a tilt of 0.1745 rad, 10 degrees. With par2 = 1 it swings
  // between 0.1745 and 1.7745, so for par2 of 0 or more the cape does not tilt below 10 degrees.
  if (_mobCape != nullptr && _mobCape->active())
    _mobCape->bipedCloak->rotateAngleX(par2 * 0.8f + std::sin(par1 * 0.4662f) * 0.8f * par2 + 0.17453294f);
}

bool MobPlayer::TestIntersectedWithRay(const engine::Ray& ray) const {
  for (const MobRendererCollision* box : _collisionBoxes)
    if (box->box.Intersect(ray)) return true;
  return false;
}

bool MobPlayer::TestIntersectedWithSegments(const engine::Segment& segment) const {
  for (const MobRendererCollision* box : _collisionBoxes)
    if (box->box.Intersect(segment)) return true;
  return false;
}

bool MobPlayer::FindIntersectedWithSegments(const engine::Segment& segment, glm::vec3& hitPos,
                                            bool& isHeadShoot) const {
  // The outputs are cleared first, so a miss returns a zero point and no head hit instead of the
  // caller's old values.
  hitPos = glm::vec3(0.0f);
  isHeadShoot = false;
  for (size_t i = 0; i < _collisionBoxes.size(); ++i) {
    // A segment that crosses the right arm and then the body reports the body's point, because
    // index 1 is tried before index 2.
    if (const auto hit = _collisionBoxes[i]->box.Intersect(segment)) {
      hitPos = hit->point;
      isHeadShoot = i == HEAD_BOX;
      return true;
    }
  }
  return false;
}
