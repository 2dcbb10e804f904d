#pragma once

#include "engine/core/Component.h"

// An on-screen touch control on its widget's object. The host calls InitControlData once after
// creating it, OnStartControl each time the head-up display is shown, OnStopControl each time it is
// hidden, and OnDummyInputControl once per frame on a desktop host (the keyboard fallback).
class BaseControl : public engine::Component {
 public:
  virtual void InitControlData() = 0;
  virtual void OnStartControl() = 0;
  virtual void OnStopControl() = 0;
  virtual void OnDummyInputControl() = 0;
};
