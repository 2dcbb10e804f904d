#pragma once

#include <string>
#include <vector>

namespace engine {
class Transform;
}

// Sets every hook through which the lower libraries reach the ones above them, in one list. The
// start-up calls Wire before it makes the players (they take their avatars at creation), then
// WireViewer with the local player's camera, which the name tags and particles face.
class GameComposition {
 public:
  static void Wire();
  static void WireViewer(engine::Transform* localPlayerCamera);
  // The names of the lower libraries' hooks that are unset now (empty after Wire).
  static std::vector<std::string> UnsetHooks();
  // Clears every hook Wire sets (tests).
  static void Unwire();
};
