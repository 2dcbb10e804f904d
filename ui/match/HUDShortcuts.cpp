#include "ui/match/HUDShortcuts.h"

void HUDShortcuts::InitVEComponent() {
  HUDBase::InitVEComponent();
  instance = this;
}

void HUDShortcuts::CleanVEComponent() {
  if (instance == this) instance = nullptr;
  HUDBase::CleanVEComponent();
}
