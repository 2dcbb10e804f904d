/*
 * Maps each interface layer to the panel classes that belong on it and registers them with
 * PanelsManager. It handles one layer per call, so it has to be called for each of the three
 * layers before all of these panels are known.
 */
#include "ui/panels/FrontEndScreens.h"

#include "ui/panels/PanelControls.h"
#include "ui/panels/PanelCreate.h"
#include "ui/panels/PanelEULA.h"
#include "ui/panels/PanelFilePicker.h"
#include "ui/panels/PanelFilter.h"
#include "ui/panels/PanelLobby.h"
#include "ui/panels/PanelPassword.h"
#include "ui/panels/PanelPrivacyPolicy.h"
#include "ui/panels/PanelProfile.h"
#include "ui/panels/PanelRooms.h"
#include "ui/panels/PanelServers.h"
#include "ui/panels/PanelSettings.h"
#include "ui/panels/PanelSignIn.h"
#include "ui/panels/PanelSignUp.h"
#include "ui/panels/PanelTexturePacks.h"
#include "ui/panels/PanelsManager.h"

// The layer is both the case selector and the argument passed on, so moving a panel to another
// layer means moving its line to that case. A new panel needs its header included above as well,
// since the template needs the full class.
void FrontEndScreens::RegisterScreens(int layer) {
  switch (layer) {
    case PanelsManager::PANELS_LAYER_1:
      PanelsManager::RegisterPanel<PanelLobby>(layer);
      PanelsManager::RegisterPanel<PanelEULA>(layer);
      PanelsManager::RegisterPanel<PanelServers>(layer);
      PanelsManager::RegisterPanel<PanelRooms>(layer);
      PanelsManager::RegisterPanel<PanelCreate>(layer);
      PanelsManager::RegisterPanel<PanelProfile>(layer);
      PanelsManager::RegisterPanel<PanelSettings>(layer);
      PanelsManager::RegisterPanel<PanelTexturePacks>(layer);
      PanelsManager::RegisterPanel<PanelControls>(layer);
      break;
    case PanelsManager::PANELS_LAYER_2:
      PanelsManager::RegisterPanel<PanelSignIn>(layer);
      PanelsManager::RegisterPanel<PanelSignUp>(layer);
      break;
    case PanelsManager::PANELS_LAYER_3:
      PanelsManager::RegisterPanel<PanelFilter>(layer);
      PanelsManager::RegisterPanel<PanelPassword>(layer);
      PanelsManager::RegisterPanel<PanelPrivacyPolicy>(layer);
      PanelsManager::RegisterPanel<PanelFilePicker>(layer);
      break;
    // A layer without panels here is accepted and registers nothing.
    default:
      break;
  }
}
