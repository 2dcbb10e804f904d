#pragma once

// Registers the in-match interface's screens and popups with the panel registry, layer by layer; the
// start-up calls it after the front end's screens of each layer.
class MatchScreens {
 public:
  static void RegisterScreens(int layer);
};
