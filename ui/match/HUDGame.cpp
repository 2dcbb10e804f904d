#include "ui/match/HUDGame.h"

void HUDGame::InitVEComponent() {
  HUDBase::InitVEComponent();
  instance = this;
}

void HUDGame::CleanVEComponent() {
  if (instance == this) instance = nullptr;
  HUDBase::CleanVEComponent();
}
