#pragma once

class HUDInputControls;

// The controls of a map entered from the command line, until the match's head-up display holds them: a
// screen-wide interface root with the on-screen controls (and, on a desktop host, their keyboard and
// mouse fallback), shown while the local player plays there.
class MatchControls {
 public:
  static constexpr int LAYER = 19;  // with the name tags, below the panels
  static constexpr int DEPTH = 1;   // above the name tags

  // Makes the root on first use (persistent), then shows and starts the controls.
  static HUDInputControls* Show();
  static void Hide();
  static bool isShown();
  // For tests: forgets the root (the engine destroys it).
  static void Reset();
};
