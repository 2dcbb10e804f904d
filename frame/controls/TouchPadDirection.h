#pragma once

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/core/Routine.h"
#include "frame/controls/BaseControl.h"

namespace engine {
class Transform;
class UITexture;
struct TouchEvent;
}  // namespace engine

// The movement pad, writing "Horizontal" (x) and "Vertical" (y). As a joystick (the "Set_IsJoystick"
// setting, read every frame) the value is the touch point over the pad's radius, at most 1, with a dead
// zone of squared length 0.06, and the knob follows the finger within its reach; as a direction pad any
// touch off the centre gives full strength in its direction.
//
// On a desktop host the keys W, S, A and D drive the same axes. Pad and keys are merged per axis: while
// a key of an axis is held its value wins, otherwise the pad's value stands, so neither wipes out the
// other whichever writes last in a frame.
class TouchPadDirection : public BaseControl {
 public:
  static constexpr const char* VERTICAL = "Vertical";
  static constexpr const char* HORIZONTAL = "Horizontal";
  static constexpr float DEAD_ZONE_SQUARED = 0.06f;
  static constexpr float MIN_KNOB_SIZE = 100.f;
  static constexpr float KNOB_SIZE_OF_PAD = 0.32f;

  void InitControlData() override;
  void OnStartControl() override;
  void OnStopControl() override;
  void OnDummyInputControl() override;

  engine::UITexture* joystickFg = nullptr;

  float bgRadius() const { return _bgRadius; }
  float fgRadius() const { return _fgRadius; }
  const glm::vec3& calcedDelta() const { return _calcedDelta; }

 protected:
  void OnEnable() override;

 private:
  engine::Routine DoPad();
  void OnTouch(const engine::TouchEvent& touch, bool down);
  // One step of the pad routine: the stick value (and the knob) from the touch point.
  void UpdateStick();
  // The merged value into the axes.
  void WriteAxes() const;

  engine::Transform* _transform = nullptr;
  float _bgRadius = 0.f;
  float _fgRadius = 0.f;
  glm::vec3 _delta{0.f};
  glm::vec3 _calcedDelta{0.f};
  glm::vec2 _keys{0.f};   // the fallback keys' value; 0 on an axis whose keys are up
  bool _running = false;  // started and not stopped: the pad routine runs while the pad is active
  engine::RoutineHandle _routine;
};
