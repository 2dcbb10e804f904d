#pragma once

#include <memory>
#include <string>

#include "engine/anim/StateMachineBehaviour.h"

// Plays a sound item once where the local player's camera is when its animation state is entered (the
// draw of a first-person weapon). It goes through the sound output, so the sound switch silences it too.
class PlaySoundScript : public engine::StateMachineBehaviour {
 public:
  explicit PlaySoundScript(std::string clip = {}) : soundClip(std::move(clip)) {}
  std::string soundClip;

  void OnStateEnter(engine::Animator& animator, const engine::AnimationState& state) override;
  std::unique_ptr<engine::StateMachineBehaviour> Clone() const override {
    return std::make_unique<PlaySoundScript>(soundClip);
  }
};
