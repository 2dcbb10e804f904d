#include "players/LocalPlayerHooks.h"

#include <cmath>

namespace {

// A damaged store must not give the cameras a NaN or a non-positive angle or distance.
float Sane(const std::function<float()>& read, float fallback) {
  if (!read) return fallback;
  const float value = read();
  return std::isfinite(value) && value > 0.0f ? value : fallback;
}

}  // namespace

float LocalPlayerHooks::GetFieldOfView() {
  return Sane(fieldOfView, DEFAULT_FIELD_OF_VIEW);
}

float LocalPlayerHooks::GetViewDistance() {
  return Sane(viewDistance, DEFAULT_VIEW_DISTANCE);
}

void LocalPlayerHooks::Reset() {
  profile = {};
  fieldOfView = {};
  viewDistance = {};
  userSkinPng = {};
  sendSkins = {};
  setParticlesCamera = {};
  roomsPing = {};
  setWeaponLightIntensity = {};
  setMainCameraBlur = {};
  attachViewMotion = {};
  equipWeapon = {};
}
