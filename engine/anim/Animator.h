#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/AnimatorController.h"
#include "engine/anim/ClipPlayer.h"
#include "engine/anim/StateMachineBehaviour.h"
#include "engine/core/Component.h"

namespace engine {

// Runs an AnimatorController on its object: the current state's clip plays on the object and its named
// descendants, and transitions move between states as parameters and exit times allow.
//
// Each frame, in the engine's Animate phase (after Update, before LateUpdate): the clips advance (their
// events fire), then the first transition whose conditions hold is taken (at most one per frame; none
// while a cross-fade of a transition is still running), its triggers are consumed, the old state's
// behaviours get OnStateExit and the new one's OnStateEnter, and finally the current state's behaviours
// get OnStateUpdate. IsInState and currentStateName report the state reached by that evaluation. The
// default state is entered on the first evaluation; Play switches at once, without a transition.
//
// Exit times are normalised times of the source state: for a looping state below 1, the fraction of
// the current loop; otherwise the whole normalised time (a state without a clip is always at 1).
class Animator : public Component {
 public:
  using EventHandler = ClipPlayer::EventHandler;

  Animator() { UseAnimatePhase(); }
  explicit Animator(std::shared_ptr<const AnimatorController> controller) : Animator() {
    SetController(std::move(controller));
  }

  // The controller, parameter values, speed and the behaviours that can be cloned; the copy starts in
  // the default state like a new animator (event listeners stay behind).
  std::unique_ptr<Component> Clone() const override;

  // Replaces the description: parameters to their defaults, no current state until the next evaluation.
  void SetController(std::shared_ptr<const AnimatorController> controller);
  const std::shared_ptr<const AnimatorController>& controller() const { return controller_; }

  // Parameters by name; unknown names or the wrong type are ignored with a warning (read as 0/false).
  void SetBool(std::string_view name, bool value);
  void SetInteger(std::string_view name, int value);
  void SetFloat(std::string_view name, float value);
  void SetTrigger(std::string_view name);
  void ResetTrigger(std::string_view name);
  bool GetBool(std::string_view name) const;
  int GetInteger(std::string_view name) const;
  float GetFloat(std::string_view name) const;
  bool HasParameter(std::string_view name) const { return parameters_.contains(name); }

  // Switches to the state now (from the start, or at normalizedTime), without a transition.
  bool Play(std::string_view stateName, float normalizedTime = 0.f);
  bool IsInState(std::string_view stateName) const { return !current_.empty() && current_ == stateName; }
  const std::string& currentStateName() const { return current_; }
  // The clip state of the current state (time, normalizedTime, length), or null before the first one.
  const AnimationState* currentState() const { return player_.GetState(current_); }
  bool isInTransition() const { return transitionLeft_ > 0.f; }

  // Multiplies every state's own speed.
  float speed() const { return speed_; }
  void SetSpeed(float speed) { speed_ = speed; }

  // Attaches a behaviour to a state of the controller (kept across SetController by state name).
  StateMachineBehaviour* AddBehaviour(std::string_view stateName,
                                      std::unique_ptr<StateMachineBehaviour> behaviour);
  template <class T, class... Args>
  T* AddBehaviour(std::string_view stateName, Args&&... args) {
    return static_cast<T*>(AddBehaviour(stateName, std::make_unique<T>(std::forward<Args>(args)...)));
  }
  template <class T>
  T* GetBehaviour(std::string_view stateName) const {
    auto at = behaviours_.find(stateName);
    if (at == behaviours_.end()) return nullptr;
    for (const auto& behaviour : at->second)
      if (auto* match = dynamic_cast<T*>(behaviour.get())) return match;
    return nullptr;
  }

  // Clip events of the playing states, once per crossing.
  int AddEventListener(EventHandler handler);
  void RemoveEventListener(int id);

  // One evaluation by dt seconds (the Animate phase calls it with the frame time).
  void Evaluate(float dt);

 protected:
  void Animate() override;

 private:
  void EnsureEntered();
  void Enter(const std::string& stateName, float fadeLength, float normalizedTime);
  bool Holds(const AnimatorCondition& condition) const;
  const AnimatorTransition* ChooseTransition(float previousNormalizedTime) const;
  float* Parameter(std::string_view name, AnimatorParameterType type, const char* action);
  const float* Parameter(std::string_view name, AnimatorParameterType type) const;
  void CallBehaviours(const std::string& stateName, int phase);

  std::shared_ptr<const AnimatorController> controller_;
  ClipPlayer player_;
  struct Value {
    AnimatorParameterType type;
    float value;
  };
  std::map<std::string, Value, std::less<>> parameters_;
  std::map<std::string, std::vector<std::unique_ptr<StateMachineBehaviour>>, std::less<>> behaviours_;
  std::string current_;
  float transitionLeft_ = 0.f;
  float speed_ = 1.f;
  struct Listener {
    int id;
    EventHandler call;
  };
  std::vector<Listener> listeners_;
  int nextListener_ = 1;
};

}  // namespace engine
