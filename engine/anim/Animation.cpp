#include "engine/anim/Animation.h"

#include <algorithm>

#include "engine/core/Time.h"

namespace engine {

int Animation::AddEventListener(EventHandler handler) {
  listeners_.push_back({nextListener_, std::move(handler)});
  return nextListener_++;
}

void Animation::RemoveEventListener(int id) {
  std::erase_if(listeners_, [id](const Listener& l) { return l.id == id; });
}

void Animation::Animate() {
  player_.Advance(Time::deltaTime(), transform(),
                  [this](const AnimationEvent& event, const AnimationState& state) {
                    const auto listeners = listeners_;  // a listener may remove itself
                    for (const Listener& listener : listeners) listener.call(event, state);
                  });
}

}  // namespace engine
