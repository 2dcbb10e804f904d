#pragma once

#include <glm/vec2.hpp>

#include "engine/ui/Signal.h"
#include "frame/controls/BaseControl.h"

namespace engine {
class SceneObject;
struct TouchEvent;
}  // namespace engine

// A look pad: a finger sliding over the control turns the view through the axes "RotateX" and
// "RotateY". The first drag after a press only starts the drag; each later one writes its movement (in
// screen pixels) times half the look factor, and the late step of every frame sets both axes back to
// 0, so a movement turns the view only in the frame it arrives in.
class BaseRotatable : public BaseControl {
 public:
  static constexpr const char* ROTATE_X = "RotateX";
  static constexpr const char* ROTATE_Y = "RotateY";
  // The look factor at sensitivity 0 is the float just above the one nearest to 0.264.
  static constexpr float LOOK_FACTOR_MIN = 0.26400003f;
  static constexpr float LOOK_FACTOR_MAX = 0.616f;

  void InitControlData() override;
  void OnStartControl() override;
  void OnStopControl() override;
  void OnDummyInputControl() override {}

  virtual void OnPressControl(engine::SceneObject* object, bool pressed);
  virtual void OnDragControl(engine::SceneObject* object, glm::vec2 delta);

  // Raises OnButtonClicked.
  void DoOnButtonClicked() { OnButtonClicked(); }

  engine::Signal<> OnButtonClicked;

 protected:
  void LateUpdate() override;
  static void ZeroLookAxes();

  bool _isDraggingRPad = false;
  float _dragRPadDividerDiv = 0.44f;  // the look factor, fixed when the control starts
};
