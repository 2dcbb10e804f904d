/*
 * Builds an animation state graph by appending to plain vectors and finds entries by a linear scan
 * for the name, so that among duplicates, which are not refused, the first one wins.
 */
#include "engine/anim/AnimatorController.h"

namespace engine {

AnimatorStateInfo& AnimatorController::AddState(std::string name, std::shared_ptr<const AnimationClip> clip,
                                                float speed, bool loop) {
  states.push_back({std::move(name), std::move(clip), speed, loop});
  // The reference points into the vector, so it holds only until a later AddState makes the vector
  // reallocate.
  return states.back();
}

void AnimatorController::AddParameter(std::string name, AnimatorParameterType type, float defaultValue) {
  parameters.push_back({std::move(name), type, defaultValue});
}

AnimatorTransition& AnimatorController::AddTransition(std::string from, std::string to) {
  AnimatorTransition transition;
  transition.from = std::move(from);
  transition.to = std::move(to);
  transitions.push_back(std::move(transition));
  return transitions.back();
}

AnimatorTransition& AnimatorController::AddAnyStateTransition(std::string to) {
  return AddTransition({}, std::move(to));
}

const AnimatorStateInfo* AnimatorController::FindState(std::string_view name) const {
  for (const auto& state : states)
    if (state.name == name) return &state;
  return nullptr;
}

const AnimatorParameter* AnimatorController::FindParameter(std::string_view name) const {
  for (const auto& parameter : parameters)
    if (parameter.name == name) return &parameter;
  return nullptr;
}

const std::string& AnimatorController::entryState() const {
  static const std::string none;
  // An explicit default is returned without a look at the states; with neither a default nor a
  // state the result is an empty name.
  if (!defaultState.empty()) return defaultState;
  return states.empty() ? none : states.front().name;
}

}  // namespace engine
