#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/ObjectHandle.h"
#include "engine/core/RoutineScheduler.h"

namespace engine {

class Component;
class SceneObject;

// The main loop and the owner of the scene. One engine exists at a time (Current()); making one
// resets Time, ending it destroys every object. Step(dt) runs one frame:
//   input hook -> Start of new components -> fixed steps (accumulated, FIXED_DELTA_TIME each)
//   -> Update -> routines waiting a frame / seconds / a predicate -> Animate (animation players)
//   -> LateUpdate
//   -> routines waiting for the end of the frame -> render hook -> deferred destruction
//   -> a scene load asked for during the frame.
// Everything is deterministic for a given sequence of frame times.
class Engine {
 public:
  static constexpr float FIXED_DELTA_TIME = 0.02f;
  // Frame time fed to the fixed steps is capped, so a stall does not cause a burst of steps.
  static constexpr float MAXIMUM_DELTA_TIME = 1.0f / 3.0f;

  Engine();
  ~Engine();
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;

  static Engine& Current();
  static bool Exists() { return current_ != nullptr; }

  void Step(float deltaTime);

  void SetInputHook(std::function<void()> hook) { inputHook_ = std::move(hook); }
  void SetRenderHook(std::function<void()> hook) { renderHook_ = std::move(hook); }
  // The frame rate the windowed loop aims at (the headless loop ignores it).
  int targetFrameRate() const { return targetFrameRate_; }
  void SetTargetFrameRate(int framesPerSecond) { targetFrameRate_ = framesPerSecond; }

  RoutineScheduler& routines() { return routines_; }
  int rootCount() const { return static_cast<int>(roots_.size()); }
  SceneObject* GetRoot(int index) const { return roots_[static_cast<size_t>(index)].get(); }
  int liveComponentCount() const;

 private:
  friend class SceneObject;
  friend class Component;
  friend class SceneManager;

  // Scene roots: objects without a parent, persistent ones included.
  void AdoptRoot(std::unique_ptr<SceneObject> object);
  std::unique_ptr<SceneObject> ReleaseRoot(SceneObject* object);
  // Live components: enabled and active in the hierarchy, in the order they went live.
  void AddLive(Component* component);
  void RemoveLive(Component* component);
  void QueueDestroy(SceneObject* object) { destroyQueue_.push_back(ObjectHandle(object)); }
  void QueueSceneLoad(std::string name) {
    pendingScene_ = std::move(name);
    hasPendingScene_ = true;
  }

  void ForgetStart(Component* component);
  template <class Call>
  void ForEachStarted(Call call);
  void RunStarts();
  void CompactLive();
  void DestroyQueued();
  void FreeObject(SceneObject* object);
  void LoadPendingScene();

  static inline Engine* current_ = nullptr;

  RoutineScheduler routines_;
  std::vector<std::unique_ptr<SceneObject>> roots_;
  std::vector<Component*> live_;  // null holes are compacted between phases
  size_t liveHoles_ = 0;
  int iterating_ = 0;
  std::vector<Component*> startQueue_;
  std::vector<ObjectHandle> destroyQueue_;
  double fixedAccumulator_ = 0.0;
  std::function<void()> inputHook_;
  std::function<void()> renderHook_;
  int targetFrameRate_ = 60;
  std::string pendingScene_;
  bool hasPendingScene_ = false;
  std::string activeScene_;
  struct SceneLoadedHandler {
    int id;
    std::function<void(const std::string&)> call;
  };
  std::vector<SceneLoadedHandler> sceneLoaded_;
  int nextHandlerId_ = 1;
};

}  // namespace engine
