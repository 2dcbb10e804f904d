#pragma once

#include "engine/core/Component.h"
#include "engine/core/Input.h"

// An on-screen touch control on its widget's object. The host calls InitControlData once after
// creating it, OnStartControl each time the head-up display is shown, OnStopControl each time it is
// hidden, and OnDummyInputControl once per frame on a desktop host (the keyboard fallback).
class BaseControl : public engine::Component {
 public:
  virtual void InitControlData() = 0;
  virtual void OnStartControl() = 0;
  virtual void OnStopControl() = 0;
  virtual void OnDummyInputControl() = 0;

  // The keyboard fallback's keys: none is held or pressed while a text field is selected, so typing a
  // chat line neither walks nor fires.
  static bool FallbackKey(engine::KeyCode key);
  static bool FallbackKeyDown(engine::KeyCode key);
  static bool TextFieldSelected();
};
