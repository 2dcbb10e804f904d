#pragma once

#include <memory>

namespace engine {

class Animator;
class AnimationState;

// Code attached to one state of an Animator. Enter runs when the state is entered (by a transition or
// Play), Update after each evaluation while it is the current state, Exit when it is left.
class StateMachineBehaviour {
 public:
  virtual ~StateMachineBehaviour() = default;
  virtual void OnStateEnter(Animator& /*animator*/, const AnimationState& /*state*/) {}
  virtual void OnStateUpdate(Animator& /*animator*/, const AnimationState& /*state*/) {}
  virtual void OnStateExit(Animator& /*animator*/, const AnimationState& /*state*/) {}
  // A copy for a copied object tree; null (the default) leaves the copy without this behaviour.
  virtual std::unique_ptr<StateMachineBehaviour> Clone() const { return nullptr; }
};

}  // namespace engine
