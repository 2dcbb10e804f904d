// The local player's fall handlers and the routines that turn and shake the effect nodes.
#include <algorithm>
#include <cmath>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/Orientation.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/Wait.h"
#include "players/LocalPlayer.h"

void LocalPlayer::OnFallWithoutDamage() {
  const float r = engine::Random::Range(-5.0f, 5.0f);
  const float r2 = engine::Random::Range(-5.0f, 5.0f);
  StartRoutine(DoFallCameraEffect(glm::vec3(6.6666665f, r, 0.0f), 1.0f / 6.0f));
  StartRoutine(DoFallWeaponEffect(glm::vec3(6.6666665f, r2, 0.0f), 0.1f));
}

void LocalPlayer::OnFallWithDamage(float drop) {
  const float r = engine::Random::Range(-10.0f, 10.0f);
  const float r2 = engine::Random::Range(-10.0f, 10.0f);
  StartRoutine(DoFallCameraEffect(glm::vec3(20.0f, r, 0.0f), 0.05f));
  StartRoutine(DoFallWeaponEffect(glm::vec3(20.0f, r2, 0.0f), 0.05f));
  // In the hall and during the countdown a fall only shakes the view.
  if (status != PlayerStatus::Playing || !std::isfinite(drop)) return;
  const float damage = std::clamp(drop * 6.0f, 16.0f, 82.0f);
  OnReceiveAttack(this, false, damage, position(), forward());
}

// The fall camera effect turns the first-person weapon's view only and the fall weapon effect the whole
// view: the names read the other way round, but that is what each node carries.
engine::Routine LocalPlayer::DoFallCameraEffect(glm::vec3 kbDirection, float time) {
  return DoTurn(_wftTransfrom, kbDirection, time);
}

engine::Routine LocalPlayer::DoFallWeaponEffect(glm::vec3 kbDirection, float time) {
  return DoTurn(_ftTransform, kbDirection, time);
}

engine::Routine LocalPlayer::DoHitCameraEffect(glm::vec3 kbDirection, float time) {
  return DoTurn(_ftTransform, kbDirection, time);
}

engine::Routine LocalPlayer::DoTurn(engine::Transform* node, glm::vec3 kbDirection, float time) {
  if (node == nullptr) co_return;
  const glm::quat start = node->localRotation();
  const glm::quat end = start * engine::Orientation::FromEuler(kbDirection);
  // No time turns at once; a frame of no time advances nothing.
  const bool instant = !(time > 0.0f) || !std::isfinite(time);
  const float rate = instant ? 0.0f : 1.0f / time;
  float t = 0.0f;
  do {
    t = instant ? 1.0f : t + engine::Time::deltaTime() * rate;
    node->SetLocalRotation(glm::slerp(start, end, std::min(t, 1.0f)));
    co_await engine::Wait::EndOfFrame();
  } while (t < 1.0f);
}

engine::Routine LocalPlayer::DoShake(float shakeTime) {
  if (!(shakeTime > 0.0f) || !std::isfinite(shakeTime) || kbTransform == nullptr) co_return;
  float a = 1.0f;
  const float rate = 1.0f / shakeTime;
  do {
    a -= engine::Time::deltaTime() * rate;
    const float power = a / 50.0f;  // the engine's time runs at scale 1
    if (power > 0.0f) {
      glm::quat q = kbTransform->rotation();
      q.x += engine::Random::Range(-power, power);
      q.y += engine::Random::Range(-power, power);
      q.z += engine::Random::Range(-power, power);
      kbTransform->SetRotation(glm::normalize(q));
    }
    co_await engine::Wait::EndOfFrame();
  } while (a > 0.0f);
}
