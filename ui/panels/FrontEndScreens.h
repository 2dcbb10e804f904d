#pragma once

// Registers the front end's screens and popups with the panel registry, layer by layer; the start-up
// passes it to PanelsManager::InitOtherPanels.
class FrontEndScreens {
 public:
  static void RegisterScreens(int layer);
};
