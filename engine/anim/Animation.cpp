#include "engine/anim/Animation.h"

#include <algorithm>

#include "engine/core/CloneMap.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"

namespace engine {

int Animation::AddEventListener(EventHandler handler) {
  listeners_.push_back({nextListener_, std::move(handler)});
  return nextListener_++;
}

void Animation::RemoveEventListener(int id) {
  std::erase_if(listeners_, [id](const Listener& l) { return l.id == id; });
}

std::unique_ptr<Component> Animation::Clone() const {
  auto copy = std::make_unique<Animation>();
  // Unbound until remapped: bound to the original's objects it would move them.
  copy->player_.CopyFrom(player_, [](SceneObject*) -> SceneObject* { return nullptr; });
  copy->cloneOf_ = this;
  return copy;
}

void Animation::RemapAfterClone(const CloneMap& map) {
  if (cloneOf_ == nullptr) return;
  // Objects of the copied tree keep their rest poses; anything else binds again by path.
  player_.CopyFrom(cloneOf_->player_, [&map](SceneObject* object) -> SceneObject* {
    SceneObject* mapped = map.Map(object);
    return mapped != object ? mapped : nullptr;
  });
  cloneOf_ = nullptr;
}

void Animation::Animate() {
  player_.Advance(Time::deltaTime(), transform(),
                  [this](const AnimationEvent& event, const AnimationState& state) {
                    const auto listeners = listeners_;  // a listener may remove itself
                    for (const Listener& listener : listeners) listener.call(event, state);
                  });
}

}  // namespace engine
