#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/AnimationClip.h"

namespace engine {

enum class AnimatorParameterType : uint8_t { Bool, Int, Float, Trigger };

struct AnimatorParameter {
  std::string name;
  AnimatorParameterType type = AnimatorParameterType::Bool;
  float defaultValue = 0.f;  // bools and triggers: non-zero is set
};

struct AnimatorCondition {
  // If/IfNot test a bool or a set trigger; Greater/Less/Equals/NotEqual compare an int or float.
  enum class Mode : uint8_t { If, IfNot, Greater, Less, Equals, NotEqual };
  std::string parameter;
  Mode mode = Mode::If;
  float threshold = 0.f;
};

struct AnimatorTransition {
  std::string from;  // empty: from any state
  std::string to;
  std::vector<AnimatorCondition> conditions;  // all must hold
  bool hasExitTime = false;
  float exitTime = 1.f;              // normalised time of the source state
  float duration = 0.1f;             // cross-fade, seconds
  bool canTransitionToSelf = false;  // any-state transitions only
};

struct AnimatorStateInfo {
  std::string name;
  std::shared_ptr<const AnimationClip> clip;  // null: a state that plays nothing
  float speed = 1.f;
  bool loop = false;  // otherwise it holds its last frame
};

// The description an Animator runs: states, parameters and transitions, shared read-only between the
// animators that use it. The first state added is the default unless defaultState names another.
class AnimatorController {
 public:
  std::string defaultState;
  std::vector<AnimatorStateInfo> states;
  std::vector<AnimatorParameter> parameters;
  std::vector<AnimatorTransition> transitions;  // checked in this order, any-state ones first

  AnimatorStateInfo& AddState(std::string name, std::shared_ptr<const AnimationClip> clip = nullptr,
                              float speed = 1.f, bool loop = false);
  void AddParameter(std::string name, AnimatorParameterType type, float defaultValue = 0.f);
  AnimatorTransition& AddTransition(std::string from, std::string to);
  AnimatorTransition& AddAnyStateTransition(std::string to);

  const AnimatorStateInfo* FindState(std::string_view name) const;
  const AnimatorParameter* FindParameter(std::string_view name) const;
  const std::string& entryState() const;
};

}  // namespace engine
