/*
 * Publishes the latest initialised button; an older one's destruction leaves _instance alone.
 */
#include "frame/controls/ButtonDash.h"

void ButtonDash::InitControlData() {
  BaseButton::InitControlData();
  _instance = this;
}

void ButtonDash::OnDestroy() {
  if (_instance == this) _instance = nullptr;
}
