/*
 * Answers the controls' keyboard queries by combining the engine's key state with the UI
 * selection; a selected object blocks the keys only when it carries a UIInput.
 */
#include "frame/controls/BaseControl.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/UIInput.h"
#include "engine/ui/UIRoot.h"

bool BaseControl::TextFieldSelected() {
  engine::SceneObject* selected = engine::UIRoot::selectedObject();
  return selected != nullptr && selected->GetComponent<engine::UIInput>() != nullptr;
}

bool BaseControl::FallbackKey(engine::KeyCode key) {
  return !TextFieldSelected() && engine::Input::GetKey(key);
}

bool BaseControl::FallbackKeyDown(engine::KeyCode key) {
  return !TextFieldSelected() && engine::Input::GetKeyDown(key);
}
