#pragma once

#include <cstdint>

// One virtual button: held now, and the frame of the last press no reader has consumed yet (-1: none).
struct InputButton {
  bool isPressed = false;
  int64_t lastPressedFrame = -1;
};
