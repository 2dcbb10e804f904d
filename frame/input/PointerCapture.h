#pragma once

// When the pointer is captured for mouse look on a desktop host: while a match view is shown and no
// screen or popup covers it. Esc gives the pointer back while staying in the view; a click into the view
// takes it again, and so does the next time the view is uncovered. The start-up evaluates it once a
// frame, after the input of the frame has been applied.
class PointerCapture {
 public:
  // Decides, asks the engine's input for it (effective from the next frame) and returns the decision.
  static bool Update(bool matchViewActive, bool screenOrPopupShowing);
  static bool releasedByEscape() { return _releasedByEscape; }
  // For tests.
  static void Reset() { _releasedByEscape = false; }

 private:
  static inline bool _releasedByEscape = false;
};
