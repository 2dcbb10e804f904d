/*
 * Publishes the latest initialised button; an older one's destruction leaves _instance alone.
 */
#include "frame/controls/ButtonJump.h"

void ButtonJump::InitControlData() {
  BaseButton::InitControlData();
  _instance = this;
}

void ButtonJump::OnDestroy() {
  if (_instance == this) _instance = nullptr;
}
