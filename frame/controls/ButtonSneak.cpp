/*
 * Publishes the latest initialised button; an older one's destruction leaves _instance alone.
 */
#include "frame/controls/ButtonSneak.h"

void ButtonSneak::InitControlData() {
  BaseButton::InitControlData();
  _instance = this;
}

void ButtonSneak::OnDestroy() {
  if (_instance == this) _instance = nullptr;
}
