#include "frame/controls/ButtonAttack.h"

void ButtonAttack::InitControlData() {
  BaseButton::InitControlData();
  _instance = this;
}

void ButtonAttack::OnDestroy() {
  if (_instance == this) _instance = nullptr;
}
