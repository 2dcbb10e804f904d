/*
 * Runs timed value animations: the easing curves, the nodes that hold each animation's state, the
 * driver component that advances them, and the handle calls that create and control them. A handle
 * carries just an id, looked up in the driver on every call, so a handle to an ended tween does
 * nothing. Creation stores a node and applies its start value; from the next frame on, Update
 * advances each root node, and a sequence passes the time on to its current step. Ending a node
 * only marks it done and drops its id; its memory is freed in the sweep that closes Update, so
 * callbacks may cancel or create tweens freely.
 */
#include "engine/ui/Tween.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <numbers>
#include <unordered_map>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"

namespace engine {

namespace {

// Four falling arcs, each a lower bounce than the last; the in and in-out forms mirror it.
float OutBounce(float t) {
  constexpr float N = 7.5625f, D = 2.75f;
  // N equals D squared, so the first arc reaches 1 exactly at t = 1/D, and each later arc touches
  // 1 at both of its ends. The second, for instance, dips to 0.75 at 1.5/D and is back at 1 at
  // 2/D, which keeps the curve continuous.
  auto arc = [](float u, float lift) { return N * u * u + lift; };
  if (t < 1.f / D) return arc(t, 0.f);
  if (t < 2.f / D) return arc(t - 1.5f / D, 0.75f);
  if (t < 2.5f / D) return arc(t - 2.25f / D, 0.9375f);
  return arc(t - 2.625f / D, 0.984375f);
}

}  // namespace

// Clamps the input, not the result: the Back curves leave 0..1, so setters must cope with
// overshoot. At t = 0.5 InBack gives about -0.088 and OutBack about 1.088.
float Evaluate(Ease ease, float t) {
  t = std::clamp(t, 0.f, 1.f);
  constexpr float PI = std::numbers::pi_v<float>;
  constexpr float BACK = 1.70158f;
  switch (ease) {
    case Ease::Linear:
      return t;
    case Ease::InQuad:
      return t * t;
    case Ease::OutQuad:
      return t * (2.f - t);
    case Ease::InOutQuad:
      return t < 0.5f ? 2.f * t * t : 1.f - 2.f * (1.f - t) * (1.f - t);
    case Ease::InCubic:
      return t * t * t;
    case Ease::OutCubic:
      return 1.f - (1.f - t) * (1.f - t) * (1.f - t);
    case Ease::InOutCubic:
      return t < 0.5f ? 4.f * t * t * t : 1.f - 4.f * (1.f - t) * (1.f - t) * (1.f - t);
    case Ease::InSine:
      return 1.f - std::cos(t * PI * 0.5f);
    case Ease::OutSine:
      return std::sin(t * PI * 0.5f);
    case Ease::InOutSine:
      return 0.5f - 0.5f * std::cos(t * PI);
    case Ease::InBack:
      return t * t * ((BACK + 1.f) * t - BACK);
    case Ease::OutBack: {
      const float u = t - 1.f;
      return 1.f + u * u * ((BACK + 1.f) * u + BACK);
    }
    case Ease::OutBounce:
      return OutBounce(t);
    case Ease::InBounce:
      return 1.f - OutBounce(1.f - t);
    case Ease::InOutBounce:
      // Each half runs a whole bounce at double speed and half height: t = 0.25 takes
      // OutBounce(0.5) = 0.766 and yields 0.5 * (1 - 0.766), about 0.117.
      return t < 0.5f ? 0.5f * (1.f - OutBounce(1.f - 2.f * t)) : 0.5f + 0.5f * OutBounce(2.f * t - 1.f);
  }
  return t;
}

namespace {

// Seconds by which a delay or a duration may fall short and still count as over.
constexpr float TIME_SLACK = 1e-5f;

// State of one tween or sequence. The delay is kept apart from delayLeft, which counts down, so
// that Sequence can restore the full wait.
struct Node {
  uint64_t id = 0;
  int64_t createdFrame = 0;
  float delay = 0.f;
  float duration = 0.f;
  Ease ease = Tween::DEFAULT_EASE;
  int loops = 1;
  std::function<void(float)> apply;  // with the eased progress; empty for intervals and sequences
  std::function<void()> onComplete;
  const void* target = nullptr;
  std::vector<std::unique_ptr<Node>> steps;  // a sequence when not empty
  // Decides how the node is advanced, whatever its steps: a sequence left with no steps completes
  // on its first advance and still runs its completion.
  bool sequence = false;
  size_t current = 0;
  float elapsed = 0.f;  // since the delay ended
  float delayLeft = 0.f;
  bool begun = false;  // past its delay
  // Keeps a delay set after creation from sending the start value a second time.
  bool startApplied = false;
  // Set once time has passed beyond the delay; from then on the delay, ease and loops are fixed
  // and the tween can no longer join a sequence.
  bool advanced = false;
  bool done = false;
};

// Owns the running tweens and advances them; lives on a persistent object of the current engine.
class TweenDriver final : public Component {
 public:
  static inline TweenDriver* current = nullptr;
  TweenDriver() { current = this; }
  ~TweenDriver() override {
    // A newer driver may have taken the place already, and must keep it.
    if (current == this) current = nullptr;
  }

  static TweenDriver& Get() {
    if (current == nullptr) {
      SceneObject* holder = SceneObject::Create("Tweens");
      SceneObject::DontDestroyOnLoad(holder);
      // The constructor sets current, so it is valid on return.
      holder->AddComponent<TweenDriver>();
    }
    return *current;
  }

  Node* Find(uint64_t id) const {
    auto it = byId.find(id);
    return it == byId.end() ? nullptr : it->second;
  }

  // Ids start at 1, so the 0 of an empty handle matches no node. The returned reference survives
  // growth of roots because the nodes live on the heap.
  Node& Add(std::unique_ptr<Node> node) {
    node->id = ++nextId;
    node->createdFrame = Time::frameCount();
    byId[node->id] = node.get();
    roots.push_back(std::move(node));
    return *roots.back();
  }

  // Searches the roots only, so a node that is already a step is not found. The id stays in byId,
  // which lets the old handle reach the node inside its sequence.
  std::unique_ptr<Node> Detach(uint64_t id) {
    for (auto& root : roots)
      if (root && root->id == id) return std::move(root);
    return nullptr;
  }

  // Ends a node and its unfinished steps without any callback. The node is not freed here, since
  // callers further up the stack may still be using it.
  void Forget(Node& node) {
    node.done = true;
    byId.erase(node.id);
    for (auto& step : node.steps)
      if (!step->done) Forget(*step);
  }

  void Begin(Node& node) {
    node.begun = true;
    if (node.sequence) {
      if (!node.steps.empty() && node.steps.front()->delayLeft <= 0.f) Begin(*node.steps.front());
    } else if (node.apply && !node.startApplied) {
      node.apply(Evaluate(node.ease, 0.f));
    }
    node.startApplied = true;
  }

  void Finish(Node& node) {
    if (node.done) return;
    if (node.apply) node.apply(Evaluate(node.ease, 1.f));
    if (node.done) return;  // the setter cancelled it
    // Comes before the callback, so that inside it the tween no longer counts as running and
    // cancelling or completing it again has no effect.
    Forget(node);
    if (node.onComplete) node.onComplete();
  }

  // Advances by dt; the time left over once it finished, or a negative value while it runs.
  float Advance(Node& node, float dt) {
    // A step cancelled before its turn takes no time: all of dt goes on to the next one.
    if (node.done) return dt;
    if (!node.begun) {
      node.delayLeft -= dt;
      if (node.delayLeft > TIME_SLACK) return -1.f;
      // The part of the frame beyond the delay already moves the value: with 0.02 left and a frame
      // of 0.05, 0.03 is played.
      dt = std::max(0.f, -node.delayLeft);
      Begin(node);
    }
    node.advanced = true;
    if (node.sequence) {
      while (node.current < node.steps.size()) {
        Node& step = *node.steps[node.current];
        if (!step.begun && step.delayLeft <= 0.f) Begin(step);
        const float left = Advance(step, dt);
        if (node.done) return dt;  // a step's callback cancelled the sequence
        if (left < 0.f) return -1.f;
        // Carries the unused time into the next step, so a sequence does not lose part of a frame
        // at each boundary. With 0.05 left in a step and a frame of 0.1, the next step plays 0.05.
        dt = left;
        if (++node.current < node.steps.size()) {
          Node& next = *node.steps[node.current];
          if (!next.begun && next.delayLeft <= 0.f) Begin(next);
        }
      }
      Finish(node);
      return dt;
    }
    node.elapsed += dt;
    // Also keeps a zero duration away from the division below, even for an endless loop.
    if (node.duration <= 0.f) {
      Finish(node);
      return node.elapsed;
    }
    // Frame times summed in floats fall a hair short of whole durations: a small slack ends them on time.
    if (node.loops < 0 || node.elapsed + TIME_SLACK < node.duration * float(node.loops)) {
      if (node.apply) node.apply(Evaluate(node.ease, std::fmod(node.elapsed, node.duration) / node.duration));
      return -1.f;
    }
    // With duration 0.5 and two loops, elapsed 0.7 shows progress 0.4 of the second pass, and
    // elapsed 1.03 finishes and hands back 0.03.
    const float left = std::max(0.f, node.elapsed - node.duration * float(node.loops));
    Finish(node);
    return left;
  }

  // Skips remaining delays and ends endless loops too. Steps before current are done already; the
  // rest complete in order, so their end values and callbacks come as in normal play. If a
  // callback cancels the sequence, the remaining calls find done nodes and return.
  void CompleteNow(Node& node) {
    if (node.done) return;
    if (!node.begun) Begin(node);
    if (node.sequence)
      for (size_t i = node.current; i < node.steps.size(); ++i) CompleteNow(*node.steps[i]);
    Finish(node);
  }

  std::unordered_map<uint64_t, Node*> byId;
  std::vector<std::unique_ptr<Node>> roots;
  static inline uint64_t nextId = 0;  // never reused, also across engines, so old handles stay dead

 protected:
  void Update() override {
    const int64_t frame = Time::frameCount();
    const float dt = Time::deltaTime();
    // Callbacks may add tweens (appended, not visited this frame) or detach some (left as holes).
    const size_t count = roots.size();
    for (size_t i = 0; i < count; ++i) {
      // Fetched by index for each pass, because a callback that adds a tween may reallocate roots.
      Node* node = roots[i].get();
      if (node == nullptr || node->done || node->createdFrame == frame) continue;
      Advance(*node, dt);
    }
    std::erase_if(roots, [](const std::unique_ptr<Node>& node) { return !node || node->done; });
  }
};

std::unique_ptr<Node> Leaf(float duration, std::function<void(float)> apply) {
  auto node = std::make_unique<Node>();
  node->duration = std::max(0.f, duration);
  node->apply = std::move(apply);
  return node;
}

}  // namespace

Tween Tween::Float(float from, float to, float duration, std::function<void(float)> setter) {
  TweenDriver& driver = TweenDriver::Get();
  Node& node = driver.Add(Leaf(duration, [from, to, setter = std::move(setter)](float t) {
    if (setter) setter(from + (to - from) * t);
  }));
  // Calls the setter before the caller has the handle.
  driver.Begin(node);
  return Tween(node.id);
}

// Animates a plain 0..1 progress and blends here, so one ease drives all components alike.
Tween Tween::Vector2(glm::vec2 from, glm::vec2 to, float duration, std::function<void(glm::vec2)> setter) {
  return Float(0.f, 1.f, duration, [from, to, setter = std::move(setter)](float t) {
    if (setter) setter(from + (to - from) * t);
  });
}

Tween Tween::Vector3(glm::vec3 from, glm::vec3 to, float duration, std::function<void(glm::vec3)> setter) {
  return Float(0.f, 1.f, duration, [from, to, setter = std::move(setter)](float t) {
    if (setter) setter(from + (to - from) * t);
  });
}

Tween Tween::Vector4(glm::vec4 from, glm::vec4 to, float duration, std::function<void(glm::vec4)> setter) {
  return Float(0.f, 1.f, duration, [from, to, setter = std::move(setter)](float t) {
    if (setter) setter(from + (to - from) * t);
  });
}

Tween Tween::Interval(float duration) {
  return Float(0.f, 1.f, duration, {});
}

// Takes the nodes out of the roots and owns them as steps. A handle listed twice is used once,
// since the second Detach finds nothing. Steps keep their ids and keys: cancelling one step lets
// the sequence go on with the next.
Tween Tween::Sequence(std::initializer_list<Tween> steps) {
  TweenDriver& driver = TweenDriver::Get();
  auto sequence = std::make_unique<Node>();
  sequence->sequence = true;
  for (const Tween& step : steps) {
    Node* found = driver.Find(step._id);
    if (found == nullptr || found->advanced) continue;  // ended or already running on its own
    std::unique_ptr<Node> owned = driver.Detach(step._id);
    if (!owned) continue;  // already a step of another sequence
    owned->begun = false;
    owned->startApplied = false;  // earlier steps may have changed the value since
    // A wait that had partly run down starts again in full when the step's turn comes.
    owned->delayLeft = owned->delay;
    sequence->steps.push_back(std::move(owned));
  }
  Node& node = driver.Add(std::move(sequence));
  driver.Begin(node);
  return Tween(node.id);
}

Tween& Tween::SetDelay(float seconds) {
  if (!TweenDriver::current) return *this;
  Node* node = TweenDriver::current->Find(_id);
  if (node == nullptr || node->advanced) return *this;
  node->delay = std::max(0.f, seconds);
  node->delayLeft = node->delay;
  // Puts a tween that creation had begun back into waiting, so that Advance counts the delay down
  // first. Calling it again during the wait restarts the wait.
  node->begun = node->delay <= 0.f;
  return *this;
}

Tween& Tween::SetEase(Ease ease) {
  if (!TweenDriver::current) return *this;
  Node* node = TweenDriver::current->Find(_id);
  if (node == nullptr || node->advanced) return *this;
  node->ease = ease;
  return *this;
}

Tween& Tween::SetLoops(int count) {
  if (!TweenDriver::current) return *this;
  Node* node = TweenDriver::current->Find(_id);
  // Any negative count repeats forever, 0 is taken as 1, and sequences ignore the call.
  if (node != nullptr && !node->advanced && !node->sequence) node->loops = count == 0 ? 1 : count;
  return *this;
}

// Accepted until the tween ends, even after it has advanced; a second call replaces the first
// callback.
Tween& Tween::OnComplete(std::function<void()> callback) {
  if (!TweenDriver::current) return *this;
  if (Node* node = TweenDriver::current->Find(_id)) node->onComplete = std::move(callback);
  return *this;
}

Tween& Tween::SetTarget(const void* key) {
  if (!TweenDriver::current) return *this;
  if (Node* node = TweenDriver::current->Find(_id)) node->target = key;
  return *this;
}

// Also true during a delay and for a step still waiting its turn.
bool Tween::IsRunning() const {
  return TweenDriver::current && TweenDriver::current->Find(_id) != nullptr;
}

void Tween::Cancel() {
  if (!TweenDriver::current) return;
  if (Node* node = TweenDriver::current->Find(_id)) TweenDriver::current->Forget(*node);
}

void Tween::Complete() {
  if (!TweenDriver::current) return;
  if (Node* node = TweenDriver::current->Find(_id)) TweenDriver::current->CompleteNow(*node);
}

Wait Tween::WaitForCompletion() const {
  // The condition gets its own copy of the handle, as this one may be gone by the time it is
  // checked.
  const Tween self = *this;
  return Wait::Until([self] { return !self.IsRunning(); });
}

void Tween::CancelAll(const void* key) {
  if (!TweenDriver::current || key == nullptr) return;
  // Collected first, because Forget erases from the map being walked. Forgetting a sequence can
  // also end steps that are in the list, hence the done check below.
  std::vector<Node*> doomed;
  for (auto& [id, node] : TweenDriver::current->byId)
    if (node->target == key) doomed.push_back(node);
  for (Node* node : doomed)
    if (!node->done) TweenDriver::current->Forget(*node);
}

// Counts a sequence and its unfinished steps separately: a fresh one with two steps adds three.
int Tween::runningCount() {
  return TweenDriver::current ? int(TweenDriver::current->byId.size()) : 0;
}

}  // namespace engine
