/*
 * Runs the frame loop and owns the scene objects through their roots. Components wait in a start
 * queue, are started once and then take part in the passes over the live list. Removal leaves null
 * holes in that list, so components can come and go during a pass. Destruction and scene loads are
 * queued and carried out at the end of the frame, when no pass is running.
 */
#include "engine/core/Engine.h"

#include <algorithm>
#include <cassert>
#include <cstdlib>

#include "engine/core/Component.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"

namespace engine {

Engine::Engine() {
  if (current_ != nullptr) {
    Log::Error("Engine", "a second engine was made while one exists");
    std::abort();
  }
  current_ = this;
  Time::Reset();
}

Engine::~Engine() {
  // Routines stop first, while the objects they may use still exist.
  routines_.StopEverything();
  for (Component* component : startQueue_) component->queuedForStart_ = false;
  startQueue_.clear();
  // Indexes: a teardown hook may still make objects, which are torn down in turn.
  for (size_t i = 0; i < roots_.size(); ++i) roots_[i]->Teardown();
  while (!roots_.empty()) roots_.pop_back();
  destroyQueue_.clear();
  // Cleared last, so teardown hooks can still reach Current().
  current_ = nullptr;
}

Engine& Engine::Current() {
  if (current_ == nullptr) {
    Log::Error("Engine", "used before an engine was made");
    std::abort();
  }
  return *current_;
}

template <class Call>
void Engine::ForEachStarted(Call call) {
  // Must come before iterating_ is raised, since CompactLive does nothing while a pass runs. The
  // loop below uses indexes because a call may make live_ grow and reallocate.
  CompactLive();
  ++iterating_;
  // Components going live during the pass wait for their Start: not visited this pass.
  const size_t count = live_.size();
  for (size_t i = 0; i < count; ++i) {
    Component* component = live_[i];
    if (component != nullptr && component->started_) call(component);
  }
  --iterating_;
}

void Engine::Step(float deltaTime) {
  Time::BeginFrame(deltaTime);
  routines_.BeginFrame();
  if (inputHook_) inputHook_();
  RunStarts();

  // From an empty accumulator, a stall of 1 s adds only 1/3 s and gives 16 fixed steps; what is
  // left, less than one step, carries over to the next frame.
  fixedAccumulator_ += std::min(deltaTime, MAXIMUM_DELTA_TIME);
  constexpr double STEP_SLACK = 1e-7;  // 0.02 summed in floats must still make whole steps
  while (fixedAccumulator_ + STEP_SLACK >= FIXED_DELTA_TIME) {
    fixedAccumulator_ -= FIXED_DELTA_TIME;
    Time::inFixedStep_ = true;
    ForEachStarted([](Component* c) { c->FixedUpdate(); });
    Time::inFixedStep_ = false;
  }
  RunStarts();

  ForEachStarted([](Component* c) { c->Update(); });
  routines_.RunFramePhase();
  ForEachStarted([](Component* c) {
    if (c->animates_) c->Animate();
  });
  ForEachStarted([](Component* c) { c->LateUpdate(); });
  routines_.RunEndOfFramePhase();
  if (renderHook_) renderHook_();
  DestroyQueued();
  if (hasPendingScene_) LoadPendingScene();
}

int Engine::liveComponentCount() const {
  return static_cast<int>(
      std::count_if(live_.begin(), live_.end(), [](Component* c) { return c != nullptr; }));
}

void Engine::AdoptRoot(std::unique_ptr<SceneObject> object) {
  roots_.push_back(std::move(object));
}

// The object must be a root. Ownership passes to the caller, and dropping the result destroys the
// object.
std::unique_ptr<SceneObject> Engine::ReleaseRoot(SceneObject* object) {
  auto at = std::find_if(roots_.begin(), roots_.end(), [object](const auto& r) { return r.get() == object; });
  assert(at != roots_.end());
  std::unique_ptr<SceneObject> released = std::move(*at);
  roots_.erase(at);
  return released;
}

void Engine::AddLive(Component* component) {
  component->liveIndex_ = static_cast<int>(live_.size());
  live_.push_back(component);
}

void Engine::RemoveLive(Component* component) {
  if (component->liveIndex_ < 0) return;
  // Erasing would shift the indexes stored in later components; a hole keeps them right.
  live_[static_cast<size_t>(component->liveIndex_)] = nullptr;
  component->liveIndex_ = -1;
  ++liveHoles_;
  // Compacting costs a walk of the list: only once the holes outnumber the live entries, so that
  // toggling one component among thousands stays cheap.
  if (liveHoles_ * 2 > live_.size()) CompactLive();
}

void Engine::CompactLive() {
  if (liveHoles_ == 0 || iterating_ != 0) return;
  size_t kept = 0;
  for (Component* component : live_) {
    if (component == nullptr) continue;
    // The write position never passes the read position, so packing in place keeps the order: A,
    // hole, B becomes A, B, and B's index drops from 2 to 1.
    component->liveIndex_ = static_cast<int>(kept);
    live_[kept++] = component;
  }
  live_.resize(kept);
  liveHoles_ = 0;
}

void Engine::RunStarts() {
  while (!startQueue_.empty()) {
    std::vector<Component*> batch;
    // Components queued by a Start call land in the emptied queue and are handled in the next
    // round of this loop, within the same frame.
    batch.swap(startQueue_);
    for (Component* component : batch) component->queuedForStart_ = false;
    for (size_t i = 0; i < batch.size(); ++i) {
      Component* component = batch[i];
      if (component == nullptr || component->started_) continue;
      if (!component->live_) {
        // Went inactive before its first frame: it starts when it next goes live.
        continue;
      }
      component->started_ = true;
      component->Start();
    }
  }
}

void Engine::ForgetStart(Component* component) {
  std::erase(startQueue_, component);
  component->queuedForStart_ = false;
}

void Engine::DestroyQueued() {
  // Teardown may queue more objects, so this loops until none are left. Handles let an object
  // queued twice, or already freed with its parent, read as null.
  while (!destroyQueue_.empty()) {
    std::vector<ObjectHandle> batch;
    batch.swap(destroyQueue_);
    for (ObjectHandle handle : batch)
      if (SceneObject* object = handle.Get()) FreeObject(object);
  }
}

void Engine::FreeObject(SceneObject* object) {
  object->Teardown();
  if (SceneObject* parent = object->parent_) {
    auto& siblings = parent->children_;
    auto at =
        std::find_if(siblings.begin(), siblings.end(), [object](const auto& c) { return c.get() == object; });
    // Held until the end of this block, so the object is destroyed after the sibling list is whole
    // again.
    std::unique_ptr<SceneObject> doomed = std::move(*at);
    siblings.erase(at);
  } else {
    ReleaseRoot(object);
  }
}

void Engine::LoadPendingScene() {
  // Cleared first, so a load requested by a hook or handler below is kept for the next frame.
  hasPendingScene_ = false;
  const std::string name = std::move(pendingScene_);
  pendingScene_.clear();
  std::vector<ObjectHandle> doomed;
  for (const auto& root : roots_)
    if (!root->persistent_) doomed.push_back(root->handle());
  // All doomed roots are torn down before the first is freed, so hooks can still reach the other
  // roots. FreeObject then calls Teardown once more on each.
  for (ObjectHandle handle : doomed) {
    if (SceneObject* object = handle.Get()) object->Teardown();
  }
  for (ObjectHandle handle : doomed) {
    if (SceneObject* object = handle.Get()) FreeObject(object);
  }
  DestroyQueued();  // objects the teardown hooks destroyed
  activeScene_ = name;
  Log::Info("SceneManager", "loaded scene " + name);
  const auto handlers = sceneLoaded_;  // a handler may add or remove handlers
  for (const auto& handler : handlers) handler.call(name);
}

}  // namespace engine
