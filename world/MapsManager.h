#pragma once

class MapData;

// The registry of maps; here only the slot of the map shown now.
class MapsManager {
 public:
  // The map shown now, read by the voxel queries and the character collider; null while none is shown.
  static inline MapData* activated = nullptr;

  // Forgets the shown map (tests and teardown).
  static void Reset() { activated = nullptr; }
};
