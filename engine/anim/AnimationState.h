#pragma once

#include <memory>
#include <string>

#include "engine/anim/AnimationClip.h"

namespace engine {

// One clip in a player under a state name, with its playback settings. The fields are the caller's to
// set; the player advances `time` and `weight` every frame.
class AnimationState {
 public:
  AnimationState(std::string name, std::shared_ptr<const AnimationClip> clip)
      : name_(std::move(name)), clip_(std::move(clip)) {}

  const std::string& name() const { return name_; }
  const std::shared_ptr<const AnimationClip>& clip() const { return clip_; }
  float length() const { return clip_ ? clip_->length : 0.f; }
  // time / length; a state without length reads 1 (it is always at its end).
  float normalizedTime() const { return length() > 0.f ? time / length() : 1.f; }
  void SetNormalizedTime(float value) { time = value * length(); }
  AnimationWrapMode effectiveWrapMode() const {
    return wrapMode != AnimationWrapMode::Default ? wrapMode
                                                  : (clip_ ? clip_->wrapMode : AnimationWrapMode::Once);
  }

  float speed = 1.f;
  float time = 0.f;  // seconds since the state began, not wrapped
  float weight = 0.f;
  bool enabled = false;
  AnimationWrapMode wrapMode = AnimationWrapMode::Default;

 private:
  friend class ClipPlayer;
  std::string name_;
  std::shared_ptr<const AnimationClip> clip_;
  float fadeTarget_ = 0.f;
  float fadeRate_ = 0.f;  // weight per second towards fadeTarget_; 0: no fade running
  bool stopWhenFaded_ = false;
  bool fresh_ = false;  // began this frame: an event at time 0 fires on its first advance
};

}  // namespace engine
