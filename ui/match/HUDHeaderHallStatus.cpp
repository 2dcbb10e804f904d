#include "ui/match/HUDHeaderHallStatus.h"

void HUDHeaderHallStatus::InitVEComponent() {
  HUDBase::InitVEComponent();
  instance = this;
}

void HUDHeaderHallStatus::CleanVEComponent() {
  if (instance == this) instance = nullptr;
  HUDBase::CleanVEComponent();
}
