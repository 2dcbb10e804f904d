#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/ClipPlayer.h"
#include "engine/core/Component.h"

namespace engine {

// Plays clips by state name on its object and the object's named descendants. It evaluates in the
// engine's Animate phase: after Update and the routines of the frame, before LateUpdate, so scripts set
// states in Update and read the sampled pose in LateUpdate. A state played during one frame's Update is
// sampled that same frame.
//   auto* animation = object->AddComponent<Animation>();
//   animation->AddClip(AnimationClipFile::Load("Animations/Breath2"), "Breath2");
//   animation->CrossFade("Breath2");
class Animation : public Component {
 public:
  using EventHandler = ClipPlayer::EventHandler;
  static constexpr float DEFAULT_FADE_LENGTH = ClipPlayer::DEFAULT_FADE_LENGTH;

  Animation() { UseAnimatePhase(); }

  // The states and their settings; the copy binds its copied descendants (event listeners stay behind).
  std::unique_ptr<Component> Clone() const override;
  void RemapAfterClone(const CloneMap& map) override;

  AnimationState* AddClip(std::shared_ptr<const AnimationClip> clip, const std::string& stateName) {
    return player_.AddClip(std::move(clip), stateName);
  }
  // The state of that name, or null: speed, time, normalizedTime, length, weight, enabled, wrapMode.
  AnimationState* operator[](std::string_view name) { return player_.GetState(name); }
  AnimationState* GetState(std::string_view name) { return player_.GetState(name); }
  int stateCount() const { return player_.stateCount(); }

  bool Play(std::string_view name) { return player_.Play(name); }
  bool CrossFade(std::string_view name, float fadeLength = DEFAULT_FADE_LENGTH) {
    return player_.CrossFade(name, fadeLength);
  }
  void Stop(std::string_view name) { player_.Stop(name); }
  void Stop() { player_.Stop(); }
  bool IsPlaying(std::string_view name) const { return player_.IsPlaying(name); }
  bool isPlaying() const { return player_.isPlaying(); }
  // Writes the pose of the current state times now, without advancing them.
  void Sample() { player_.Sample(transform()); }
  float GetFloat(std::string_view name) const { return player_.GetFloat(name); }

  // Called for each clip event crossed, once per crossing, after the frame's pose is written.
  int AddEventListener(EventHandler handler);
  void RemoveEventListener(int id);

 protected:
  void Animate() override;

 private:
  ClipPlayer player_;
  const Animation* cloneOf_ = nullptr;  // between Clone and RemapAfterClone
  struct Listener {
    int id;
    EventHandler call;
  };
  std::vector<Listener> listeners_;
  int nextListener_ = 1;
};

}  // namespace engine
