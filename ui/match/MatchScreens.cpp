#include "ui/match/MatchScreens.h"

#include "ui/panels/PanelsManager.h"

void MatchScreens::RegisterScreens(int layer) {
  switch (layer) {
    case PanelsManager::PANELS_LAYER_1:
      break;
    default:
      break;
  }
}
