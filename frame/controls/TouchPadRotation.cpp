#include "frame/controls/TouchPadRotation.h"

void TouchPadRotation::InitControlData() {
  BaseRotatable::InitControlData();
  _instance = this;
}

void TouchPadRotation::OnDestroy() {
  if (_instance == this) _instance = nullptr;
}
