#pragma once

#include "ui/match/PanelHUD.h"
#include "ui/panels/PanelBase.h"

// Panels the screens and the match will build, registered by the tests under their names to see that
// the scenes show them.
class PanelLobby : public PanelBase {};
