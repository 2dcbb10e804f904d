#pragma once

#include <functional>
#include <string>

#include "engine/core/Routine.h"

// The process's start: the first scene (shared resources, sound controller, the splash behaviour) and
// the behaviours the "Lobby" and "Game" scenes are built with when they load.
class GameStartup {
 public:
  struct Options {
    std::string dataDir;   // the read-only data folder
    std::string enterMap;  // a built-in map to enter as the local player once the lobby is up
    std::string view;      // the local player's view there: "back", "front", else first person
  };

  // Builds the first scene; the splash then runs on the first frames.
  static void Install(const Options& options);
  static void Reset();
  static const Options& options() { return _options; }

  // Builds the map when needed, hides the lobby map and the screens, shows the map and activates the
  // local player at its spawn with its camera as the main view; false (logged) for a map that is not
  // a registered map or could not be built.
  static engine::Routine DoEnterMap(std::string mapName, bool* entered);

  // The input of every frame, before anything reads it: the devices' events applied, the interface
  // touched, then the pointer captured for mouse look or given back.
  static void ApplyFrameInput();
  // Runs at the end of each frame's input, before anything reads it (the test client's scripted player).
  static inline std::function<void()> afterFrameInput;
  // The local player plays in a shown map, and its controls are shown or no screen covers it.
  static bool MatchViewActive();
  // A screen or popup of the panel registry is shown (the screen and popup layers).
  static bool ScreenOrPopupShowing();

 private:
  static inline Options _options;
  static inline int _handler = 0;
};
