/*
 * Mixes animation clips by weight and writes the result onto a tree of transforms. Play and
 * CrossFade only set up states; Advance then moves their times and fades, collects the events
 * passed, samples, stops finished states and finally calls the handlers. Sample sums the curves of
 * the enabled states per target before it writes any transform. Targets are found by path when
 * first needed and keep the rest pose read at that moment, which fills in whatever weight or
 * rotation channels the clips leave open.
 */
#include "engine/anim/ClipPlayer.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Orientation.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"

namespace engine {

namespace {

// Position and scale weights are kept per axis, because one state may drive only X while another
// drives X and Y.
struct Accumulated {
  glm::vec3 position{0.f};
  glm::vec3 positionWeight{0.f};
  glm::vec4 rotation{0.f};  // weighted quaternions, signs aligned to the rest rotation
  float rotationWeight = 0.f;
  glm::vec3 scale{0.f};
  glm::vec3 scaleWeight{0.f};
  // Driven by some enabled state, even at weight 0 (then the rest pose is written).
  bool positionTouched[3] = {false, false, false};
  bool scaleTouched[3] = {false, false, false};
  bool rotationTouched = false;
};

// One state's values for one target before they are blended.
struct StateValues {
  // Only rotations are gathered here: one must be complete before it can be blended, while
  // position and scale axes go straight into Accumulated.
  glm::vec3 euler{0.f};
  bool eulerSet[3] = {false, false, false};
  glm::vec4 quat{0.f, 0.f, 0.f, 1.f};
  bool quatSet[4] = {false, false, false, false};
  bool any = false;
};

// From a total weight of 1 up this is the weighted average; below that the rest value fills the
// gap. With rest 1 and one state giving 3 at weight 0.25, sum is 0.75 and the result is 1 * 0.75 +
// 0.75 = 1.5.
float Blend(float rest, float sum, float weight) {
  return weight >= 1.f ? sum / weight : rest * (1.f - weight) + sum;
}

}  // namespace

AnimationState* ClipPlayer::AddClip(std::shared_ptr<const AnimationClip> clip, const std::string& stateName) {
  if (AnimationState* existing = GetState(stateName)) {
    // Time, weight and fade stay as they are, so a playing state goes on with the new clip.
    existing->clip_ = std::move(clip);
    return existing;
  }
  // Each state is its own allocation, so pointers handed out survive growth of the vector and last
  // until Clear.
  states_.push_back(std::make_unique<AnimationState>(stateName, std::move(clip)));
  return states_.back().get();
}

AnimationState* ClipPlayer::GetState(std::string_view name) {
  for (auto& state : states_)
    if (state->name() == name) return state.get();
  return nullptr;
}

const AnimationState* ClipPlayer::GetState(std::string_view name) const {
  for (const auto& state : states_)
    if (state->name() == name) return state.get();
  return nullptr;
}

void ClipPlayer::StartState(AnimationState& state) {
  // An enabled state keeps its time, so calling Play or CrossFade again does not restart it.
  if (state.enabled) return;
  state.enabled = true;
  state.time = 0.f;
  // Lets an event exactly at the starting time fire on the first advance.
  state.fresh_ = true;
}

void ClipPlayer::StopState(AnimationState& state) {
  state.enabled = false;
  // CrossFade starts from the current weight, so a stopped state has to come back from 0.
  state.weight = 0.f;
  state.time = 0.f;
  state.fadeRate_ = 0.f;
  state.fadeTarget_ = 0.f;
  state.stopWhenFaded_ = false;
  state.fresh_ = false;
}

bool ClipPlayer::Play(std::string_view name) {
  AnimationState* target = GetState(name);
  // An unknown name returns before any other state has been stopped.
  if (target == nullptr) return false;
  for (auto& state : states_)
    if (state.get() != target) StopState(*state);
  StartState(*target);
  target->weight = 1.f;
  // Cancels a fade left by CrossFade, which would pull the weight away from 1 again.
  target->fadeRate_ = 0.f;
  target->stopWhenFaded_ = false;
  return true;
}

bool ClipPlayer::CrossFade(std::string_view name, float fadeLength) {
  // The negated test also sends NaN to Play, so the division below gets a positive length.
  if (!(fadeLength > 0.f)) return Play(name);
  AnimationState* target = GetState(name);
  if (target == nullptr) return false;
  // Weight per second: a fadeLength of 0.5 gives 2, so an advance of 0.1 s moves a weight by 0.2.
  const float rate = 1.f / fadeLength;
  for (auto& state : states_) {
    if (state.get() == target || !state->enabled) continue;
    state->fadeTarget_ = 0.f;
    state->fadeRate_ = rate;
    state->stopWhenFaded_ = true;
  }
  StartState(*target);
  target->fadeTarget_ = 1.f;
  // A target caught while fading out climbs back from the weight it still has; at full weight
  // there is nothing to fade.
  target->fadeRate_ = target->weight < 1.f ? rate : 0.f;
  target->stopWhenFaded_ = false;
  return true;
}

void ClipPlayer::Stop(std::string_view name) {
  if (AnimationState* state = GetState(name)) StopState(*state);
}

void ClipPlayer::Stop() {
  for (auto& state : states_) StopState(*state);
}

bool ClipPlayer::IsPlaying(std::string_view name) const {
  const AnimationState* state = GetState(name);
  return state != nullptr && state->enabled;
}

bool ClipPlayer::isPlaying() const {
  return std::any_of(states_.begin(), states_.end(), [](const auto& s) { return s->enabled; });
}

void ClipPlayer::FireEvents(AnimationState& state, float from, float to, const EventHandler& onEvent) {
  const AnimationClip* clip = state.clip().get();
  if (clip == nullptr || clip->events.empty() || !onEvent) return;
  const float length = clip->length;
  const bool forward = to >= from;
  const float lo = std::min(from, to), hi = std::max(from, to);
  // An event at t is crossed when moving from `from` to `to` reaches it; the starting point counts only
  // on the first advance of a state, so a boundary is never crossed twice.
  auto crossed = [&](float t) {
    // An ordinary step from 0.5 to 1 skips an event at 0.5, which the step before fired, and takes
    // one at 1. Backward steps mirror this.
    if (forward) return (state.fresh_ ? t >= lo : t > lo) && t <= hi;
    return t >= lo && (state.fresh_ ? t <= hi : t < hi);
  };
  std::vector<AnimationEvent> due;
  auto consider = [&](const AnimationEvent& event, float at) {
    if (crossed(at) && due.size() < static_cast<size_t>(MAX_EVENTS_PER_ADVANCE)) due.push_back(event);
  };
  const AnimationWrapMode mode = state.effectiveWrapMode();
  const bool repeats =
      (mode == AnimationWrapMode::Loop || mode == AnimationWrapMode::PingPong) && length > 0.f;
  if (!repeats) {
    for (const AnimationEvent& event : clip->events) consider(event, event.time);
  } else {
    // A ping-pong period is the way there and back: with length 2 it is 4, and an event at 0.5 is
    // met at 0.5 and at 4 - 0.5 = 3.5.
    const float period = mode == AnimationWrapMode::Loop ? length : 2.f * length;
    // Only the periods the step touches are visited. For a loop of length 2 going from 1.8 to 2.7
    // these are 0 and 1, and an event at 0.5 fires once, at 2.5.
    const double first = std::floor(lo / period), last = std::floor(hi / period);
    for (double k = first; k <= last && due.size() < static_cast<size_t>(MAX_EVENTS_PER_ADVANCE); ++k) {
      const float base = static_cast<float>(k * period);
      for (const AnimationEvent& event : clip->events) {
        consider(event, base + event.time);
        // On the way back of a ping-pong, the event is met again (not at the turning points twice).
        if (mode == AnimationWrapMode::PingPong && event.time > 0.f && event.time < length)
          consider(event, base + 2.f * length - event.time);
      }
    }
    // Periods were walked upwards, but backward play meets the later ones first.
    if (!forward) std::reverse(due.begin(), due.end());
  }
  for (const AnimationEvent& event : due) onEvent(event, state);
}

void ClipPlayer::Advance(float dt, Transform* root, const EventHandler& onEvent) {
  std::vector<AnimationState*> finished;
  struct Due {
    AnimationEvent event;
    std::string state;
  };
  std::vector<Due> due;
  // Without a positive, finite dt no time, fade or event moves, but the pose is still sampled
  // below.
  if (dt > 0.f && std::isfinite(dt)) {
    for (auto& owned : states_) {
      AnimationState& state = *owned;
      if (!state.enabled) continue;
      const float from = state.time;
      const float speed = std::isfinite(state.speed) ? state.speed : 0.f;
      float to = from + dt * speed;
      const AnimationWrapMode mode = state.effectiveWrapMode();
      // Loop and ping-pong times run on unwrapped: FireEvents counts periods from them, and Sample
      // wraps them for the curves.
      const bool clamps = mode != AnimationWrapMode::Loop && mode != AnimationWrapMode::PingPong;
      // The upper bound is never below from, so a time already set past the end is not pulled back
      // by the clamp.
      if (clamps) to = std::clamp(to, 0.f, std::max(from, state.length()));
      // ClampForever stays enabled at its end and so keeps writing that pose; the other clamping
      // modes stop there. Speed 0 never finishes.
      if (clamps && mode != AnimationWrapMode::ClampForever &&
          ((speed > 0.f && to >= state.length()) || (speed < 0.f && to <= 0.f)))
        finished.push_back(&state);
      state.time = to;
      FireEvents(state, from, to, [&due](const AnimationEvent& event, const AnimationState& s) {
        // Event and state name are copied, so a handler that replaces a clip or clears the states
        // leaves the remaining entries intact.
        due.push_back({event, s.name()});
      });
      // Cleared only after FireEvents, which reads it to decide whether the starting point counts.
      state.fresh_ = false;
    }
    for (auto& owned : states_) {
      AnimationState& state = *owned;
      if (!state.enabled || state.fadeRate_ <= 0.f) continue;
      const float step = state.fadeRate_ * dt;
      if (state.weight < state.fadeTarget_)
        state.weight = std::min(state.fadeTarget_, state.weight + step);
      else
        state.weight = std::max(state.fadeTarget_, state.weight - step);
      // The min and max above land exactly on the target, so comparing floats for equality works
      // here.
      if (state.weight == state.fadeTarget_) {
        state.fadeRate_ = 0.f;
        // Sampled once more at weight 0, so that its targets are written back to rest.
        if (state.stopWhenFaded_ && state.weight <= 0.f) finished.push_back(&state);
      }
    }
  }
  // Must come before the stops: StopState resets time and weight, and the final pose would never
  // be written.
  Sample(root);
  // A state can be listed twice, by its end and by its fade; the second stop changes nothing.
  for (AnimationState* state : finished) StopState(*state);
  // Handlers run last: they may play, stop or add states.
  for (const Due& entry : due) {
    const AnimationState* state = GetState(entry.state);
    if (state != nullptr && onEvent) onEvent(entry.event, *state);
  }
}

int ClipPlayer::TargetIndex(const std::string& path, Transform* root) {
  for (size_t i = 0; i < targets_.size(); ++i) {
    Target& target = targets_[i];
    if (target.path != path) continue;
    if (target.bound && target.object.Get() == nullptr) target.bound = false;  // its object is gone
    if (!target.bound) {
      Transform* found = path.empty() ? root : root->Find(path);
      // The entry stays unbound, so the path is looked up again next time and an object added
      // later is picked up.
      if (found == nullptr) return -1;
      target.object = found->sceneObject()->handle();
      // Binding happens while Sample is still summing, so this reads the pose before that call
      // writes to it.
      target.restPosition = found->localPosition();
      target.restRotation = found->localRotation();
      target.restScale = found->localScale();
      target.bound = true;
    }
    return static_cast<int>(i);
  }
  Target fresh;
  fresh.path = path;
  targets_.push_back(std::move(fresh));
  // The entry now exists, so this second call finds it in the loop and goes no deeper.
  return TargetIndex(path, root);
}

void ClipPlayer::Sample(Transform* root) {
  if (root == nullptr) return;
  std::vector<Accumulated> sums;
  std::vector<StateValues> values;
  std::map<std::string, std::pair<float, float>, std::less<>> floatSums;  // weighted sum, weight
  for (auto& owned : states_) {
    AnimationState& state = *owned;
    const AnimationClip* clip = state.clip().get();
    if (!state.enabled || clip == nullptr || clip->curves.empty()) continue;
    const float w = state.weight;
    const float t = clip->WrapTime(state.time, state.effectiveWrapMode());
    // Reset for each state, or the rotation channels of one would leak into the next.
    values.assign(targets_.size(), StateValues{});
    for (const AnimationCurve& curve : clip->curves) {
      const float v = curve.Evaluate(t);
      if (curve.property == AnimatedProperty::Float) {
        auto& [sum, weight] = floatSums[curve.floatName];
        sum += v * w;
        weight += w;
        continue;
      }
      const int index = TargetIndex(curve.path, root);
      if (index < 0) continue;
      // TargetIndex may just have appended a target, so both arrays grow before references into
      // them are taken.
      if (sums.size() < targets_.size()) sums.resize(targets_.size());
      if (values.size() < targets_.size()) values.resize(targets_.size());
      Accumulated& sum = sums[static_cast<size_t>(index)];
      StateValues& own = values[static_cast<size_t>(index)];
      const int p = static_cast<int>(curve.property);
      if (p <= static_cast<int>(AnimatedProperty::PositionZ)) {
        sum.position[p] += v * w;
        sum.positionWeight[p] += w;
        sum.positionTouched[p] = true;
      } else if (p <= static_cast<int>(AnimatedProperty::EulerZ)) {
        const int c = p - static_cast<int>(AnimatedProperty::EulerX);
        own.euler[c] = v;
        own.eulerSet[c] = own.any = true;
      } else if (p <= static_cast<int>(AnimatedProperty::RotationW)) {
        const int c = p - static_cast<int>(AnimatedProperty::RotationX);
        own.quat[c] = v;
        own.quatSet[c] = own.any = true;
      } else {
        const int c = p - static_cast<int>(AnimatedProperty::ScaleX);
        sum.scale[c] += v * w;
        sum.scaleWeight[c] += w;
        sum.scaleTouched[c] = true;
      }
    }
    // This state's rotations, whole, into the blend.
    for (size_t i = 0; i < values.size() && i < sums.size(); ++i) {
      const StateValues& own = values[i];
      if (!own.any) continue;
      const Target& target = targets_[i];
      glm::quat rotation;
      if (own.eulerSet[0] || own.eulerSet[1] || own.eulerSet[2]) {
        // Euler curves win over quaternion ones in the same state, and axes without a curve come
        // from the rest rotation.
        glm::vec3 euler = Orientation::ToEuler(target.restRotation);
        for (int c = 0; c < 3; ++c)
          if (own.eulerSet[c]) euler[c] = own.euler[c];
        rotation = Orientation::FromEuler(euler);
      } else {
        const glm::quat& rest = target.restRotation;
        const glm::vec4 restVector(rest.x, rest.y, rest.z, rest.w);
        glm::vec4 q = own.quat;
        for (int c = 0; c < 4; ++c)
          if (!own.quatSet[c]) q[c] = restVector[c];
        const float norm = glm::length(q);
        // Separately interpolated components rarely have unit length; a sum too short to normalise
        // falls back to rest.
        rotation = norm > 1e-6f ? glm::quat(q.w / norm, q.x / norm, q.y / norm, q.z / norm) : rest;
      }
      const glm::quat& rest = target.restRotation;
      // q and -q are the same rotation, but added with opposite signs they would cancel out.
      if (glm::dot(rotation, rest) < 0.f) rotation = -rotation;
      sums[i].rotation += glm::vec4(rotation.x, rotation.y, rotation.z, rotation.w) * w;
      sums[i].rotationWeight += w;
      sums[i].rotationTouched = true;
    }
  }
  // Floats have no rest value, so this is a plain average: 2 and 6, both at weight 0.25, give 2 /
  // 0.5 = 4. A total weight of 0 gives 0.
  for (const auto& [name, sum] : floatSums) floats_[name] = sum.second > 0.f ? sum.first / sum.second : 0.f;
  for (size_t i = 0; i < sums.size(); ++i) {
    const Accumulated& sum = sums[i];
    const Target& target = targets_[i];
    SceneObject* object = target.bound ? target.object.Get() : nullptr;
    if (object == nullptr) continue;
    Transform& transform = object->transform();
    // Starting from the current pose keeps what other code wrote to axes that no enabled state
    // drives.
    glm::vec3 position = transform.localPosition();
    glm::quat rotation = transform.localRotation();
    glm::vec3 scale = transform.localScale();
    bool changed = false;
    for (int c = 0; c < 3; ++c) {
      if (sum.positionTouched[c]) {
        position[c] = Blend(target.restPosition[c], sum.position[c], sum.positionWeight[c]);
        changed = true;
      }
      if (sum.scaleTouched[c]) {
        scale[c] = Blend(target.restScale[c], sum.scale[c], sum.scaleWeight[c]);
        changed = true;
      }
    }
    if (sum.rotationTouched) {
      const glm::quat& rest = target.restRotation;
      glm::vec4 q = sum.rotation;
      if (sum.rotationWeight < 1.f)
        q += glm::vec4(rest.x, rest.y, rest.z, rest.w) * (1.f - sum.rotationWeight);
      // Normalising also removes the total weight, so no division by it is needed. If the
      // rotations cancel out, the current one stays.
      const float norm = glm::length(q);
      if (norm > 1e-6f) rotation = glm::quat(q.w / norm, q.x / norm, q.y / norm, q.z / norm);
      changed = true;
    }
    if (changed) transform.SetLocalPose(position, rotation, scale);
  }
}

void ClipPlayer::CopyFrom(const ClipPlayer& other, const std::function<SceneObject*(SceneObject*)>& remap) {
  // This runs before anything is read from other, so other has to be a different player.
  Clear();
  for (const auto& state : other.states_) {
    auto copy = std::make_unique<AnimationState>(state->name(), state->clip());
    copy->speed = state->speed;
    copy->time = state->time;
    copy->weight = state->weight;
    copy->enabled = state->enabled;
    copy->wrapMode = state->wrapMode;
    copy->fadeTarget_ = state->fadeTarget_;
    copy->fadeRate_ = state->fadeRate_;
    copy->stopWhenFaded_ = state->stopWhenFaded_;
    copy->fresh_ = state->fresh_;
    states_.push_back(std::move(copy));
  }
  targets_ = other.targets_;
  for (Target& target : targets_) {
    // A target whose object is gone or has no counterpart becomes unbound; the next Sample that
    // needs it finds it by path and reads a new rest pose.
    SceneObject* object = target.bound ? target.object.Get() : nullptr;
    SceneObject* mapped = object != nullptr ? remap(object) : nullptr;
    target.object = mapped != nullptr ? mapped->handle() : ObjectHandle();
    target.bound = mapped != nullptr;
  }
  floats_ = other.floats_;
}

float ClipPlayer::GetFloat(std::string_view name) const {
  auto at = floats_.find(name);
  return at == floats_.end() ? 0.f : at->second;
}

}  // namespace engine
