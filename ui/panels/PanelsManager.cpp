/*
 * Keeps a registry of named panels spread over five layers and is the way to look them up, show
 * and hide them. InitPanelsManager must run first, as it creates the layer containers that
 * registration needs; InitOtherPanels then adds the remaining panels. Each panel is built once,
 * hidden, and reused for every showing. Containers and panels are remembered through object
 * handles, so a destroyed panel is reported as missing and not returned as a stale pointer.
 */
#include "ui/panels/PanelsManager.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/UIPanel.h"
#include "engine/ui/UIRoot.h"
#include "frame/TransformEx.h"
#include "ui/panels/PanelBlocking.h"
#include "ui/panels/PanelFadeInOut.h"
#include "ui/panels/PanelPopupOk.h"
#include "ui/panels/PanelPopupYesNo.h"
#include "ui/panels/PanelProgress.h"

void PanelsManager::InitPanelsManager(engine::Transform* persistent) {
  // Starting again forgets all former panels, so names can be registered anew.
  _panels.clear();
  _containers.clear();
  engine::Transform* panels = TransformEx::CreateChild(persistent, "UIPanels");
  for (int layer = PANELS_LAYER_1; layer <= PANELS_LAYER_5; ++layer) {
    engine::Transform* root =
        TransformEx::CreateChild(panels, "Panels_Layer" + std::to_string(layer - PANELS_LAYER_1));
    engine::SceneObject* object = root->sceneObject();
    object->SetLayer(layer);
    // The root scales to the 768-high virtual screen; its depth orders drawing and touches.
    object->AddComponent<engine::UIRoot>()->SetDepth(layer - PANELS_LAYER_1 + 1);
    object->AddComponent<engine::UIPanel>()->SetDepth(0);
    _containers[layer] = object->handle();
  }
  // Registered here and not with the others, so it can be shown before InitOtherPanels has run.
  RegisterPanel<PanelProgress>(PANELS_LAYER_1);
}

// Calls registerScreens once for each of the first four layers, in rising order. On layers 3 and 4
// the built-in panels are registered before the screens; the fifth layer holds only the fade.
void PanelsManager::InitOtherPanels(const std::function<void(int layer)>& registerScreens) {
  auto screens = [&](int layer) {
    if (registerScreens) registerScreens(layer);
  };
  screens(PANELS_LAYER_1);
  screens(PANELS_LAYER_2);
  RegisterPanel<PanelPopupOk>(PANELS_LAYER_3);
  RegisterPanel<PanelPopupYesNo>(PANELS_LAYER_3);
  screens(PANELS_LAYER_3);
  RegisterPanel<PanelBlocking>(PANELS_LAYER_4);
  screens(PANELS_LAYER_4);
  RegisterPanel<PanelFadeInOut>(PANELS_LAYER_5);
}

PanelBase* PanelsManager::RegisterPanel(int layer, const std::string& name,
                                        PanelBase* (*make)(engine::SceneObject*)) {
  engine::Transform* container = GetContainer(layer);
  // An unknown layer or a name already taken gives null, and nothing is created.
  if (!container || Find(name)) return nullptr;
  engine::Transform* child = TransformEx::CreateChild(container, name);
  PanelBase* panel = make(child->sceneObject());
  // The panel is initialised while its object is still active and before it is listed, so a lookup
  // of its own name from DoInitPanel finds nothing.
  panel->DoInitPanel();
  child->sceneObject()->SetActive(false);
  _panels.push_back(Entry{name, child->sceneObject()->handle(), panel, layer});
  return panel;
}

// The result points into the vector, so it must not be kept across a registration, which may move
// the entries.
const PanelsManager::Entry* PanelsManager::Find(std::string_view name) {
  for (const Entry& entry : _panels)
    if (entry.name == name) return &entry;
  return nullptr;
}

// The raw panel pointer may be used only while its object lives, so every lookup goes through this
// check.
PanelBase* PanelsManager::Alive(const Entry& entry) {
  engine::SceneObject* object = entry.object.Get();
  return object && !object->isDestroyed() ? entry.panel : nullptr;
}

PanelBase* PanelsManager::GetUIPanel(std::string_view name) {
  const Entry* entry = Find(name);
  return entry ? Alive(*entry) : nullptr;
}

PanelBase* PanelsManager::ShowUIPanel(std::string_view name, const std::vector<PanelBase*>& prevs,
                                      const std::vector<std::string>& parameters) {
  PanelBase* panel = GetUIPanel(name);
  if (!panel) return nullptr;
  // Empty lists leave the values of the previous showing in place, so a panel can be shown again
  // with its old parameters.
  if (!prevs.empty()) panel->prevs = prevs;
  if (!parameters.empty()) panel->parameters = parameters;
  panel->ShowThisPanel();
  return panel;
}

PanelBase* PanelsManager::ShowUIPanel(std::string_view name, const std::vector<std::string>& parameters) {
  return ShowUIPanel(name, {}, parameters);
}

void PanelsManager::HideUIPanel(std::string_view name) {
  if (PanelBase* panel = GetUIPanel(name)) panel->HidePanel();
}

void PanelsManager::HideAllUIPanels() {
  // A copy: a panel's disable hook may look panels up.
  const std::vector<Entry> entries = _panels;
  // The fade panel is left alone, so a running fade is not cut off.
  for (const Entry& entry : entries)
    if (entry.name != "PanelFadeInOut")
      if (PanelBase* panel = Alive(entry)) panel->HidePanel();
}

// Panels on the first layer do not count, only those above it.
bool PanelsManager::HasUpLayerPanelVisible() {
  for (const Entry& entry : _panels)
    if (entry.layer != PANELS_LAYER_1)
      if (PanelBase* panel = Alive(entry); panel && panel->isShown()) return true;
  return false;
}

// Both layer bounds are inclusive, and the panel named by except is ignored.
bool PanelsManager::HasPanelShownOn(int firstLayer, int lastLayer, std::string_view except) {
  for (const Entry& entry : _panels)
    if (entry.layer >= firstLayer && entry.layer <= lastLayer && entry.name != except)
      if (PanelBase* panel = Alive(entry); panel && panel->isShown()) return true;
  return false;
}

// Null for an unknown layer and also once the container's object is gone.
engine::Transform* PanelsManager::GetContainer(int layer) {
  const auto found = _containers.find(layer);
  if (found == _containers.end()) return nullptr;
  engine::SceneObject* object = found->second.Get();
  return object ? &object->transform() : nullptr;
}

std::vector<std::string> PanelsManager::PanelNames() {
  std::vector<std::string> names;
  for (const Entry& entry : _panels) names.push_back(entry.name);
  return names;
}

std::string PanelsManager::Demangle(const char* mangled) {
  int status = 0;
  // __cxa_demangle allocates its result with malloc, hence std::free as the deleter. If it fails,
  // the mangled name is used; otherwise a name such as "ui::PanelA" is cut to "PanelA".
  std::unique_ptr<char, void (*)(void*)> readable(abi::__cxa_demangle(mangled, nullptr, nullptr, &status),
                                                  std::free);
  std::string name = status == 0 && readable ? readable.get() : mangled;
  // Only the class's own name counts.
  if (const auto colon = name.rfind("::"); colon != std::string::npos) name = name.substr(colon + 2);
  return name;
}
