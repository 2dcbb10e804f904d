#include "ui/match/HUDHeaderButtons.h"

void HUDHeaderButtons::InitVEComponent() {
  HUDBase::InitVEComponent();
  instance = this;
}

void HUDHeaderButtons::CleanVEComponent() {
  if (instance == this) instance = nullptr;
  HUDBase::CleanVEComponent();
}
