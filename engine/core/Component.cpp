/*
 * Drives a component's hooks from its object's activity and its own enabled flag. Refresh compares
 * the wanted state with live_ and calls the hooks that close the gap, while Destroyed ends the
 * cycle. Routines are handed to the engine's scheduler.
 */
#include "engine/core/Component.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"

namespace engine {

Component::~Component() {
  if (routineCount_ > 0 && Engine::Exists()) Engine::Current().routines().StopAll(this);
}

Transform* Component::transform() const {
  return &object_->transform();
}

void Component::SetEnabled(bool enabled) {
  if (enabled_ == enabled) return;
  enabled_ = enabled;
  // Without an object only the flag changes; a later Refresh reads it.
  if (object_ != nullptr && !object_->tornDown_) Refresh();
}

RoutineHandle Component::StartRoutine(Routine routine) {
  if (object_ == nullptr || !object_->activeInHierarchy()) {
    Log::Warning("Routine", "not started: object " +
                                (object_ != nullptr ? object_->name() : std::string("?")) + " is inactive");
    return {};
  }
  return Engine::Current().routines().Start(this, std::move(routine));
}

void Component::StopRoutine(RoutineHandle handle) {
  Engine::Current().routines().Stop(handle);
}

void Component::StopAllRoutines() {
  if (routineCount_ > 0) Engine::Current().routines().StopAll(this);
}

void Component::Refresh() {
  Engine& engine = Engine::Current();
  if (!object_->activeInHierarchy_) {
    StopAllRoutines();
    if (live_) {
      // Cleared before OnDisable, so a Refresh triggered from inside the hook does not call it
      // again.
      live_ = false;
      engine.RemoveLive(this);
      OnDisable();
    }
    return;
  }
  if (!awake_) {
    awake_ = true;
    Awake();
    if (!object_->activeInHierarchy_) return;  // Awake deactivated its own object
  }
  // Read after Awake, so a component that disables itself there gets no OnEnable.
  const bool shouldLive = enabled_;
  if (shouldLive && !live_) {
    live_ = true;
    engine.AddLive(this);
    // Disabling and enabling again before Start must not queue it twice.
    if (!started_ && !queuedForStart_) {
      queuedForStart_ = true;
      engine.startQueue_.push_back(this);
    }
    OnEnable();
  } else if (!shouldLive && live_) {
    live_ = false;
    engine.RemoveLive(this);
    OnDisable();
  }
}

void Component::Destroyed() {
  StopAllRoutines();
  if (queuedForStart_) Engine::Current().ForgetStart(this);
  if (awake_ && !destroyCalled_) {
    destroyCalled_ = true;
    OnDestroy();
  }
}

}  // namespace engine
