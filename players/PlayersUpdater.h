#pragma once

#include "engine/core/Component.h"

// Drives the shared per-frame steps of every registered player whose object is active: the update in
// the engine's Update phase, the late update in its LateUpdate phase. The start-up puts it on the
// persistent "Players" object, so it runs for the whole process and in every scene.
class PlayersUpdater : public engine::Component {
 protected:
  void Update() override;
  void LateUpdate() override;
};
