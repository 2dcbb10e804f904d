/*
 * Finds an object's listener or adds one, so repeated calls share the same signals; null gives
 * null.
 */
#include "engine/ui/UIEventListener.h"

#include "engine/core/SceneObject.h"

namespace engine {

UIEventListener* UIEventListener::Get(SceneObject* object) {
  if (object == nullptr) return nullptr;
  if (auto* listener = object->GetComponent<UIEventListener>()) return listener;
  return object->AddComponent<UIEventListener>();
}

}  // namespace engine
