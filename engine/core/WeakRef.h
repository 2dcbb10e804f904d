#pragma once

#include "engine/core/ObjectHandle.h"
#include "engine/core/SceneObject.h"

namespace engine {

// A weak reference to a component: empty once the component's object is gone. Use it for a
// component kept across frames that the holder does not own; pooled objects need none.
template <class T>
class WeakRef {
 public:
  WeakRef() = default;
  WeakRef(T* component)  // NOLINT: implicit, so `ref = component;` reads naturally
      : object_(component != nullptr ? component->sceneObject()->handle() : ObjectHandle()),
        component_(component) {}

  T* Get() const { return object_.Get() != nullptr ? component_ : nullptr; }
  T* operator->() const { return Get(); }
  explicit operator bool() const { return Get() != nullptr; }

 private:
  ObjectHandle object_;
  T* component_ = nullptr;
};

}  // namespace engine
