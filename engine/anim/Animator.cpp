/*
 * Drives a ClipPlayer from the state machine that a controller describes. Evaluate is the frame
 * step: it enters the entry state if there is no current one, advances the clips, takes at most
 * one transition and calls the behaviours. Play and transitions both go through Enter, which keeps
 * current_, the player and the remaining fade time in step. The parameter setters only store
 * values; transitions look at them when Evaluate chooses. Listeners and behaviours run in the
 * middle of this work and can call back into the animator, so the order of steps and the local
 * copies matter.
 */
#include "engine/anim/Animator.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/Time.h"

namespace engine {

namespace {
enum Phase { ENTER, UPDATE, EXIT };
}

// Null is accepted and leaves no parameters or states, and Evaluate then returns at once.
// Behaviours, listeners and speed_ are not touched.
void Animator::SetController(std::shared_ptr<const AnimatorController> controller) {
  controller_ = std::move(controller);
  player_.Clear();
  parameters_.clear();
  current_.clear();
  transitionLeft_ = 0.f;
  if (!controller_) return;
  // Values of all types are stored as float; bools and triggers use 0 and 1.
  for (const AnimatorParameter& parameter : controller_->parameters)
    parameters_[parameter.name] = Value{parameter.type, parameter.defaultValue};
  for (const AnimatorStateInfo& info : controller_->states) {
    AnimationState* state = player_.AddClip(info.clip, info.name);
    // Neither choice is Default, so the clip's own wrap mode is not consulted for states of an
    // animator.
    state->wrapMode = info.loop ? AnimationWrapMode::Loop : AnimationWrapMode::ClampForever;
    state->speed = info.speed;
  }
}

std::unique_ptr<Component> Animator::Clone() const {
  auto copy = std::make_unique<Animator>(controller_);
  // Must follow the constructor, which runs SetController and fills in the defaults.
  copy->parameters_ = parameters_;
  copy->speed_ = speed_;
  for (const auto& [state, list] : behaviours_) {
    for (const auto& behaviour : list) {
      if (auto cloned = behaviour->Clone())
        copy->AddBehaviour(state, std::move(cloned));
      else
        Log::Warning("Animator", "a copied animator goes without a behaviour of state " + state);
    }
  }
  return copy;
}

// The type must match exactly: SetFloat on an Int parameter changes nothing. The pointer leads
// into parameters_ and is good until SetController clears the map.
float* Animator::Parameter(std::string_view name, AnimatorParameterType type, const char* action) {
  auto at = parameters_.find(name);
  if (at == parameters_.end() || at->second.type != type) {
    Log::Warning("Animator", std::string(action) + ": no such parameter \"" + std::string(name) + "\"");
    return nullptr;
  }
  return &at->second.value;
}

// The lookup for the getters, which misses without a log line.
const float* Animator::Parameter(std::string_view name, AnimatorParameterType type) const {
  auto at = parameters_.find(name);
  return at == parameters_.end() || at->second.type != type ? nullptr : &at->second.value;
}

void Animator::SetBool(std::string_view name, bool value) {
  if (float* p = Parameter(name, AnimatorParameterType::Bool, "SetBool")) *p = value ? 1.f : 0.f;
}
// Whole numbers are exact in a float up to 16777216; 16777217 reads back as 16777216.
void Animator::SetInteger(std::string_view name, int value) {
  if (float* p = Parameter(name, AnimatorParameterType::Int, "SetInteger")) *p = static_cast<float>(value);
}
void Animator::SetFloat(std::string_view name, float value) {
  // NaN and infinity are dropped without a warning, and the old value stays.
  if (!std::isfinite(value)) return;
  if (float* p = Parameter(name, AnimatorParameterType::Float, "SetFloat")) *p = value;
}
// Stays set until a transition that tests it is taken, ResetTrigger clears it or the controller is
// replaced, so a trigger set during a fade still counts afterwards.
void Animator::SetTrigger(std::string_view name) {
  if (float* p = Parameter(name, AnimatorParameterType::Trigger, "SetTrigger")) *p = 1.f;
}
void Animator::ResetTrigger(std::string_view name) {
  if (float* p = Parameter(name, AnimatorParameterType::Trigger, "ResetTrigger")) *p = 0.f;
}
bool Animator::GetBool(std::string_view name) const {
  const float* p = Parameter(name, AnimatorParameterType::Bool);
  return p != nullptr && *p != 0.f;
}
int Animator::GetInteger(std::string_view name) const {
  const float* p = Parameter(name, AnimatorParameterType::Int);
  return p != nullptr ? static_cast<int>(*p) : 0;
}
float Animator::GetFloat(std::string_view name) const {
  const float* p = Parameter(name, AnimatorParameterType::Float);
  return p != nullptr ? *p : 0.f;
}

// The animator owns the behaviour; the returned pointer survives later additions because the list
// holds pointers. The state name is not checked, and a behaviour under an unknown name is just not
// called.
StateMachineBehaviour* Animator::AddBehaviour(std::string_view stateName,
                                              std::unique_ptr<StateMachineBehaviour> behaviour) {
  auto& list = behaviours_[std::string(stateName)];
  list.push_back(std::move(behaviour));
  return list.back().get();
}

// Ids count up from 1 and are not reused, so removing an old id cannot hit a newer listener.
int Animator::AddEventListener(EventHandler handler) {
  listeners_.push_back({nextListener_, std::move(handler)});
  return nextListener_++;
}

void Animator::RemoveEventListener(int id) {
  std::erase_if(listeners_, [id](const Listener& l) { return l.id == id; });
}

void Animator::CallBehaviours(const std::string& stateName, int phase) {
  auto at = behaviours_.find(stateName);
  const AnimationState* state = player_.GetState(stateName);
  if (at == behaviours_.end() || state == nullptr) return;
  // Indexes: a behaviour may add behaviours.
  for (size_t i = 0; i < at->second.size(); ++i) {
    // Growing the list moves the unique_ptrs but not the behaviours, so this pointer holds through
    // the call. A behaviour added to this state meanwhile gets the same phase in this loop.
    StateMachineBehaviour* behaviour = at->second[i].get();
    if (phase == ENTER) behaviour->OnStateEnter(*this, *state);
    if (phase == UPDATE) behaviour->OnStateUpdate(*this, *state);
    if (phase == EXIT) behaviour->OnStateExit(*this, *state);
  }
}

// OnStateExit runs while current_ still names the old state, OnStateEnter after it names the new
// one, so IsInState agrees with the callback being run.
void Animator::Enter(const std::string& stateName, float fadeLength, float normalizedTime) {
  const std::string previous = current_;
  if (!previous.empty()) CallBehaviours(previous, EXIT);
  // A fade needs a state to fade from, so the first state starts at once whatever the length.
  if (fadeLength > 0.f && !previous.empty()) {
    // A fresh start of the destination, even when it is the state being left.
    if (previous == stateName) player_.Stop(stateName);
    player_.CrossFade(stateName, fadeLength);
    transitionLeft_ = fadeLength;
  } else {
    player_.Stop();
    player_.Play(stateName);
    transitionLeft_ = 0.f;
  }
  // Comes after the player has started the state, so the requested time is the one that stays: 0.5
  // in a clip of 2 seconds sets 1 second.
  if (AnimationState* state = player_.GetState(stateName)) state->SetNormalizedTime(normalizedTime);
  current_ = stateName;
  CallBehaviours(stateName, ENTER);
}

// Naming the current state restarts it, with its exit and enter callbacks. A start time that is
// not finite counts as 0.
bool Animator::Play(std::string_view stateName, float normalizedTime) {
  if (!controller_ || controller_->FindState(stateName) == nullptr) {
    Log::Warning("Animator", "Play: no state \"" + std::string(stateName) + "\"");
    return false;
  }
  Enter(std::string(stateName), 0.f, std::isfinite(normalizedTime) ? normalizedTime : 0.f);
  // Poses the object now instead of at the next evaluation.
  player_.Sample(transform());
  return true;
}

void Animator::EnsureEntered() {
  if (!current_.empty() || !controller_) return;
  const std::string& entry = controller_->entryState();
  // If the entry state does not exist, current_ stays empty and Evaluate stops there.
  if (controller_->FindState(entry) != nullptr) Enter(entry, 0.f, 0.f);
}

bool Animator::Holds(const AnimatorCondition& condition) const {
  auto at = parameters_.find(condition.parameter);
  // An unknown parameter fails every mode, IfNot and NotEqual included.
  if (at == parameters_.end()) return false;
  const float value = at->second.value;
  const bool isInt = at->second.type == AnimatorParameterType::Int;
  // For an Int a threshold of 2.7 becomes 2, so Greater holds from 3 upwards and Equals holds at
  // 2.
  const float threshold = isInt ? std::trunc(condition.threshold) : condition.threshold;
  switch (condition.mode) {
    case AnimatorCondition::Mode::If:
      return value != 0.f;
    case AnimatorCondition::Mode::IfNot:
      return value == 0.f;
    case AnimatorCondition::Mode::Greater:
      return value > threshold;
    case AnimatorCondition::Mode::Less:
      return value < threshold;
    case AnimatorCondition::Mode::Equals:
      return value == threshold;
    case AnimatorCondition::Mode::NotEqual:
      return value != threshold;
  }
  return false;
}

const AnimatorTransition* Animator::ChooseTransition(float previousNormalizedTime) const {
  const AnimatorStateInfo* info = controller_->FindState(current_);
  const AnimationState* state = player_.GetState(current_);
  const float now = state != nullptr ? state->normalizedTime() : 1.f;
  auto exitReached = [&](const AnimatorTransition& t) {
    if (!t.hasExitTime) return true;
    if (info != nullptr && info->loop && t.exitTime < 1.f) {
      // With exit time 0.75, a frame from 0.7 to 1.1 passes the mark although its fraction is only
      // 0.1; the change of whole loops catches that. A frame from 0.6 to 0.8 is caught by the
      // fraction test below.
      if (std::floor(now) > std::floor(previousNormalizedTime)) return true;  // wrapped past it this frame
      return now - std::floor(now) >= t.exitTime;
    }
    return now >= t.exitTime;
  };
  auto usable = [&](const AnimatorTransition& t) {
    // Neither a condition nor an exit time would fire every frame: such a transition is never taken.
    if (t.conditions.empty() && !t.hasExitTime) return false;
    if (controller_->FindState(t.to) == nullptr) return false;
    if (!exitReached(t)) return false;
    return std::all_of(t.conditions.begin(), t.conditions.end(), [&](const auto& c) { return Holds(c); });
  };
  // Transitions with an empty `from` apply in every state and are tried before those of the
  // current state. Within each group the controller's list order decides.
  for (const AnimatorTransition& t : controller_->transitions)
    if (t.from.empty() && (t.canTransitionToSelf || t.to != current_) && usable(t)) return &t;
  for (const AnimatorTransition& t : controller_->transitions)
    if (!t.from.empty() && t.from == current_ && usable(t)) return &t;
  return nullptr;
}

void Animator::Evaluate(float dt) {
  if (!controller_) return;
  EnsureEntered();
  if (current_.empty()) return;
  // A negative or non-finite dt counts as 0; transitions and behaviours still run.
  const float step = dt > 0.f && std::isfinite(dt) ? dt : 0.f;
  // Rewritten on each evaluation so that SetSpeed reaches all states; a speed set directly on a
  // state does not last.
  for (const AnimatorStateInfo& info : controller_->states)
    if (AnimationState* state = player_.GetState(info.name)) state->speed = info.speed * speed_;
  // Taken before Advance, because ChooseTransition needs both ends of the frame to notice a
  // finished loop.
  const AnimationState* before = player_.GetState(current_);
  const float previous = before != nullptr ? before->normalizedTime() : 1.f;
  player_.Advance(step, transform(), [this](const AnimationEvent& event, const AnimationState& state) {
    // Iterates over a copy so that a handler can add or remove listeners. One removed during an
    // event may still receive that event.
    const auto listeners = listeners_;
    for (const Listener& listener : listeners) listener.call(event, state);
  });
  transitionLeft_ -= step;
  // A leftover of 0.000004 s would otherwise block transitions for one more frame.
  if (transitionLeft_ <= 1e-5f) transitionLeft_ = 0.f;  // frame times summed in floats
  if (transitionLeft_ <= 0.f) {
    if (const AnimatorTransition* transition = ChooseTransition(previous)) {
      const AnimatorTransition chosen = *transition;  // Enter may call code that replaces the controller
      // Clears only the triggers this transition tested, and does so before Enter, so a trigger
      // set by a behaviour in OnStateEnter is kept for a later frame.
      for (const AnimatorCondition& condition : chosen.conditions) {
        auto at = parameters_.find(condition.parameter);
        if (at != parameters_.end() && at->second.type == AnimatorParameterType::Trigger)
          at->second.value = 0.f;
      }
      Enter(chosen.to, chosen.duration, 0.f);
      player_.Sample(transform());
    }
  }
  // Reads current_ again: after a transition the new state gets OnStateUpdate in the frame it was
  // entered, and a callback that replaced the controller leaves nothing to update.
  if (!current_.empty()) CallBehaviours(current_, UPDATE);
}

void Animator::Animate() {
  Evaluate(Time::deltaTime());
}

}  // namespace engine
