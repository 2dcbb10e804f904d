/*
 * Publishes the latest initialised button; an older one's destruction leaves _instance alone.
 */
#include "frame/controls/ButtonReload.h"

void ButtonReload::InitControlData() {
  BaseButton::InitControlData();
  _instance = this;
}

void ButtonReload::OnDestroy() {
  if (_instance == this) _instance = nullptr;
}
