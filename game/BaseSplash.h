#pragma once

#include <functional>

#include "engine/core/Component.h"
#include "engine/core/Routine.h"

namespace engine {
class SceneObject;
class Transform;
}  // namespace engine
class PanelProgress;

// The first scene's behaviour: builds every long-lived service once under the persistent root
// "Persistent", with the loading screen's bar, then loads "Lobby". The steps are cut into frames so the
// loading screen is drawn between the heavy ones.
class BaseSplash : public engine::Component {
 public:
  static constexpr const char* PERSISTENT = "Persistent";
  static constexpr const char* SOUND_CONTROLLER = "SoundController";
  static constexpr int TARGET_FRAME_RATE = 60;
  static constexpr int RENDERERS_POOL = 4096, RENDERERS_STEP = 256;
  static constexpr int SIMPLE_BULLETS_POOL = 256, SIMPLE_BULLETS_STEP = 32;
  static constexpr int PROJECTILES_POOL = 32, PROJECTILES_STEP = 4;

  // Fills the two bullet pools in their containers ("SimpleBullets", "ProjectileBullets") with the
  // sizes above; the weapons set it when their bullet types exist. Unset: the containers stay empty.
  static inline std::function<void(engine::Transform* simpleBullets, engine::Transform* projectiles)>
      fillBulletPools;

  // The persistent root of the process, null before the start-up made it.
  static engine::SceneObject* persistentRoot();
  // Whether the start-up has finished (the "Lobby" load was asked for).
  static bool finished() { return _finished; }
  static void Reset();

 protected:
  void Start() override;
  // The sequence; the project's behaviour adds the screens and players it registers.
  engine::Routine DoStart();
  virtual void DoRegisterScreens(int layer) { (void)layer; }
  virtual void DoInitPlayers(engine::Transform* persistent) = 0;

 private:
  static inline bool _finished = false;
};
