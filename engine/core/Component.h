#pragma once

#include <memory>

#include "engine/core/Routine.h"

namespace engine {

class CloneMap;
class SceneObject;
class Transform;

// Behaviour attached to one scene object and owned by it. The engine calls the hooks:
//   Awake        once, when the object is first active in the hierarchy (at once if it already is)
//   OnEnable     each time the component becomes active and enabled
//   Start        once, at the start of the first frame step after it became active and enabled
//   FixedUpdate  every fixed step, Update and LateUpdate every frame, once started
//   Animate      every frame between Update (and the routines it wakes) and LateUpdate, for the
//                components that ask for it with UseAnimatePhase (the animation players), so that
//                LateUpdate sees this frame's sampled poses
//   OnDisable    each time it stops being active and enabled (also before destruction)
//   OnDestroy    once, when its object is destroyed, if it was ever awake
// Deactivating the object (or an ancestor) stops the component's routines; disabling only the
// component does not.
class Component {
 public:
  Component() = default;
  Component(const Component&) = delete;
  Component& operator=(const Component&) = delete;
  virtual ~Component();

  SceneObject* sceneObject() const { return object_; }
  Transform* transform() const;

  bool enabled() const { return enabled_; }
  void SetEnabled(bool enabled);
  // Enabled and on an object active in the hierarchy.
  bool isActiveAndEnabled() const { return live_; }

  // Runs the routine now up to its first wait, then each frame as its waits allow. Refused (an
  // empty handle, with a warning) while the object is inactive in the hierarchy.
  RoutineHandle StartRoutine(Routine routine);
  void StopRoutine(RoutineHandle handle);
  void StopAllRoutines();

  // A copy of this component's settings for a copied object tree (SceneObject::Instantiate), not yet
  // attached and not awake. Null, the default, means the type is not copied: the copy goes without it.
  virtual std::unique_ptr<Component> Clone() const { return nullptr; }
  // Called on each copy once the whole tree is copied and before any of it wakes: references into the
  // original tree are moved onto the copy through the map.
  virtual void RemapAfterClone(const CloneMap& /*map*/) {}

 protected:
  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void Start() {}
  virtual void FixedUpdate() {}
  virtual void Update() {}
  virtual void LateUpdate() {}
  virtual void OnDisable() {}
  virtual void OnDestroy() {}
  virtual void Animate() {}
  // Called from the constructor of a component that overrides Animate.
  void UseAnimatePhase() { animates_ = true; }

 private:
  friend class SceneObject;
  friend class Engine;
  friend class RoutineScheduler;

  // Follows the object's activity: wakes, enables or disables as needed.
  void Refresh();
  // The object is being destroyed: stops routines and calls OnDestroy once, if ever awake.
  void Destroyed();

  SceneObject* object_ = nullptr;
  bool enabled_ = true;
  bool awake_ = false;
  bool started_ = false;
  bool live_ = false;     // OnEnable called and OnDisable not yet
  int liveIndex_ = -1;    // slot in the engine's list of live components
  int routineCount_ = 0;  // routines started on this component and still running
  bool queuedForStart_ = false;
  bool destroyCalled_ = false;
  bool animates_ = false;
};

}  // namespace engine
