#pragma once

#include <glm/gtc/quaternion.hpp>

#include "frame/VEComponent.h"

class LocalPlayer;

// Turns the head from the look input: one on "RotationYaw" turns the yaw without limit, one on
// "RotationPitch" the pitch within +-89 degrees. The weapon kick adds offsets that are held for kickTime
// and then fade; each offset fades with its own spring, so a pitch kick never moves the yaw.
class PlayerLookArround : public VEComponent {
 public:
  enum class RotationAxes { AxisX = 0, AxisY = 1 };

  static constexpr float PITCH_LIMIT = 89.0f;
  static constexpr float SENSITIVITY = 1.0f;

  RotationAxes axes = RotationAxes::AxisY;
  // Extra yaw (yaw component) and pitch (pitch component) in degrees, added every frame.
  float offsetX = 0.0f;
  float offsetY = 0.0f;
  // Seconds for which the offsets are held before they fade.
  float kickTime = 0.0f;

  void InitVEComponent() override;

  // The accumulated pitch in degrees; positive looks up.
  float rotationY() const { return _rotationY; }
  // One frame of look; the engine calls it through Update.
  void UpdateLook(float deltaTime);
  // One step of the critically damped spring with smoothing time = the frame time, from rest.
  static float DampOffset(float offset, float deltaTime);

 protected:
  void Update() override;

 private:
  float _rotationY = 0.0f;
  LocalPlayer* _localPlayer = nullptr;
  glm::quat _originalRotation{1.0f, 0.0f, 0.0f, 0.0f};
};
