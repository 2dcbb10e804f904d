#pragma once

#include <functional>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/AnimationState.h"
#include "engine/core/ObjectHandle.h"

namespace engine {

class SceneObject;
class Transform;

// The clip player the Animation and Animator components share: named states, fades between them,
// events and sampling onto the local transforms of a root object and its named descendants.
//
// Blending: per target and channel, the enabled states that drive it are summed by weight. When
// their weights add up to less than 1, the rest comes from the target's rest pose (its local pose
// when first bound), so a clip fading out returns its object to rest.
class ClipPlayer {
 public:
  using EventHandler = std::function<void(const AnimationEvent&, const AnimationState&)>;
  static constexpr float DEFAULT_FADE_LENGTH = 0.3f;
  // Events one state may fire in one advance: a huge frame time at a high speed cannot stall.
  static constexpr int MAX_EVENTS_PER_ADVANCE = 1024;

  ClipPlayer() = default;
  ClipPlayer(const ClipPlayer&) = delete;
  ClipPlayer& operator=(const ClipPlayer&) = delete;

  // Adds (or replaces the clip of) the state of that name. A null clip makes an empty state.
  AnimationState* AddClip(std::shared_ptr<const AnimationClip> clip, const std::string& stateName);
  AnimationState* GetState(std::string_view name);
  const AnimationState* GetState(std::string_view name) const;
  int stateCount() const { return static_cast<int>(states_.size()); }
  AnimationState* GetStateAt(int index) { return states_[static_cast<size_t>(index)].get(); }
  const AnimationState* GetStateAt(int index) const { return states_[static_cast<size_t>(index)].get(); }

  // Starts the state at full weight and stops every other; a playing state goes on from its time.
  bool Play(std::string_view name);
  // Fades the state in over fadeLength seconds and every other out (stopped once faded).
  bool CrossFade(std::string_view name, float fadeLength = DEFAULT_FADE_LENGTH);
  void Stop(std::string_view name);
  void Stop();
  bool IsPlaying(std::string_view name) const;
  bool isPlaying() const;

  // Moves time and fades on by dt (nothing for dt <= 0), firing the events crossed, then samples.
  void Advance(float dt, Transform* root, const EventHandler& onEvent);
  // Writes the pose of the current times onto the targets under root.
  void Sample(Transform* root);

  // A named float property at the last sample (0 when no clip drives it).
  float GetFloat(std::string_view name) const;

  // Forgets the bound targets (the next sample binds again, under whatever root it is given).
  void Unbind() { targets_.clear(); }
  // This player becomes a copy of `other` (states, times, weights, bound targets with their rest poses);
  // `remap` moves each bound object onto the copied tree.
  void CopyFrom(const ClipPlayer& other, const std::function<SceneObject*(SceneObject*)>& remap);
  // Forgets every state too.
  void Clear() {
    states_.clear();
    targets_.clear();
    floats_.clear();
  }

 private:
  struct Target {
    std::string path;
    ObjectHandle object;
    bool bound = false;
    glm::vec3 restPosition{0.f};
    glm::quat restRotation{1.f, 0.f, 0.f, 0.f};
    glm::vec3 restScale{1.f};
  };

  void StartState(AnimationState& state);
  void StopState(AnimationState& state);
  void FireEvents(AnimationState& state, float from, float to, const EventHandler& onEvent);
  int TargetIndex(const std::string& path, Transform* root);

  std::vector<std::unique_ptr<AnimationState>> states_;
  std::vector<Target> targets_;
  std::map<std::string, float, std::less<>> floats_;
};

}  // namespace engine
