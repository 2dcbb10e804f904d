#pragma once

#include <glm/vec2.hpp>

#include "engine/core/Component.h"
#include "engine/ui/Signal.h"
#include "engine/ui/TouchHandler.h"

namespace engine {

// Touch notifications of one object as signals, for code that subscribes from outside the object:
//   UIEventListener::Get(object)->onClick.Add([] { ... });
class UIEventListener : public Component, public TouchHandler {
 public:
  // The object's listener, added on first use.
  static UIEventListener* Get(SceneObject* object);

  Signal<const TouchEvent&, bool> onPress;
  Signal<const TouchEvent&> onDrag;
  Signal<const TouchEvent&> onClick;
  Signal<bool> onSelect;
  Signal<> onSubmit;

  void OnPress(const TouchEvent& touch, bool pressed) override { onPress(touch, pressed); }
  void OnDrag(const TouchEvent& touch) override { onDrag(touch); }
  void OnClick(const TouchEvent& touch) override { onClick(touch); }
  void OnSelect(bool selected) override { onSelect(selected); }
  void OnSubmit() override { onSubmit(); }
};

}  // namespace engine
