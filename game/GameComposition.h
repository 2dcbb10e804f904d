#pragma once

#include <string>
#include <vector>

namespace engine {
class Transform;
}

// Sets every hook through which the lower libraries reach the ones above them, in one list. The
// start-up calls Wire once the players exist (the local player's camera is the viewer of the name tags).
class GameComposition {
 public:
  static void Wire(engine::Transform* localPlayerCamera);
  // The names of the lower libraries' hooks that are unset now (empty after Wire).
  static std::vector<std::string> UnsetHooks();
  // Clears every hook Wire sets (tests).
  static void Unwire();
};
