#pragma once

#include "frame/VEComponent.h"

// The host the map routines run on (the reader, the icon loads), on the child "Maps" of the persistent
// root. No behaviour of its own.
class MapHandler : public VEComponent {
 public:
  void InitMapHandler() {}
};
