/*
 * Keeps one persistent interface root behind a handle, building it on the first Show or again once
 * the old one is gone. The controls component is looked up under that root on each call, so no
 * pointer to it is cached here. Show activates the root before it notifies the controls, and Hide
 * notifies them before it deactivates the root.
 */
#include "game/MatchControls.h"

#include "engine/core/ObjectHandle.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/UIPanel.h"
#include "engine/ui/UIRoot.h"
#include "engine/ui/Widget.h"
#include "frame/controls/ControlsManager.h"
#include "frame/controls/HUDInputControls.h"

namespace {

engine::ObjectHandle g_root;

HUDInputControls* Host() {
  engine::SceneObject* root = g_root.Get();
  if (root == nullptr || root->isDestroyed()) return nullptr;
  // Inactive objects count too: Hide leaves the root inactive, and the next Show must find its
  // controls instead of building a second set.
  return root->GetComponentInChildren<HUDInputControls>(true);
}

}  // namespace

HUDInputControls* MatchControls::Show() {
  HUDInputControls* host = Host();
  if (host == nullptr) {
    engine::SceneObject* root = engine::SceneObject::Create("MatchControls");
    engine::SceneObject::DontDestroyOnLoad(root);
    root->SetLayer(LAYER);
    root->AddComponent<engine::UIRoot>()->SetDepth(DEPTH);
    root->AddComponent<engine::UIPanel>()->SetDepth(0);
    g_root = engine::ObjectHandle(root);
    engine::SceneObject* object = engine::SceneObject::Create("HUDInputControls", &root->transform());
    object->SetLayer(LAYER);
    auto* widget = object->AddComponent<engine::Widget>();
    widget->SetDimensions(engine::UIRoot::virtualWidth(), engine::UIRoot::virtualHeight());
    widget->SetDepth(1);
    if (ControlsManager::controlSettings().empty()) ControlsManager::InitControlsManager();
    host = object->AddComponent<HUDInputControls>();
    host->InitVEComponent();
  }
  g_root.Get()->SetActive(true);
  host->OnPanelHUDActivated();
  return host;
}

void MatchControls::Hide() {
  HUDInputControls* host = Host();
  if (host == nullptr) return;
  host->OnPanelHUDDeActivated();
  g_root.Get()->SetActive(false);
}

bool MatchControls::isShown() {
  engine::SceneObject* root = g_root.Get();
  return root != nullptr && !root->isDestroyed() && root->activeInHierarchy();
}

// Drops only the handle, so the next Show builds a new root.
void MatchControls::Reset() {
  g_root = {};
}
