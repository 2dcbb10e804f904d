#pragma once

#include "engine/core/Routine.h"
#include "frame/VEComponent.h"

// A scene's reaction to leaving the rooms service. The current scene holds at most one; every
// disconnection starts its OnDisconnect on it, with byPlayer true when the player asked for it.
class NetworkDisconnect : public VEComponent {
 public:
  virtual engine::Routine OnDisconnect(bool byPlayer) = 0;
};
