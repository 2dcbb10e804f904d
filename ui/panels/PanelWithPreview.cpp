/*
 * Adds an avatar preview and a set of tab pages to a coin screen. Derived screens create their
 * pages after DoInitPanel, and each showing starts at the first page.
 */
#include "ui/panels/PanelWithPreview.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "frame/TransformEx.h"
#include "frame/VEConfiguration.h"
#include "ui/panels/PanelPreview.h"
#include "ui/panels/WidgetEx.h"

namespace {
constexpr float TAB_BUTTONS_WIDTH = 120.f;
}

void PanelWithPreview::DoInitPanel() {
  PanelWithCoins::DoInitPanel();
  engine::Transform* previewObject = TransformEx::CreateChild(_root, "P");
  preview = previewObject->sceneObject()->AddComponent<PanelPreview>();
  preview->InitVEComponent();
  engine::Transform* tabs = TransformEx::CreateChild(_root, "T");
  _panelTabPages = tabs->sceneObject()->AddComponent<PanelTabPages>();
  const float w = float(_rootWidget->width());
  // On a screen 1000 wide the tabs start at 300 and the page body at 300 + 120 = 420.
  _panelTabPages->InitPanelTabPages(
      WidgetEx::ShrinkRect(_rootWidget, 0.3f * w, 0.f, _BORDER_GAP, _BORDER_GAP + _HEADER_HEIGHT),
      TabButtonsAlignment::Left, TAB_BUTTONS_WIDTH);
}

// Replaces the base method without calling it, so the balance is refreshed here.
void PanelWithPreview::DoBeforeShown() {
  RefreshHeaderCoins();
  preview->sceneObject()->SetActive(true);
  // The width of 0.3 matches the share left free by the tab pages.
  preview->ShowNotInRealWorld(engine::Rect(0.f, 0.1f, 0.3f, 0.64f));
  _panelTabPages->ShowFirstTabPage();
}

void PanelWithPreview::SetPreviewModelVisibility(bool isVisible) {
  if (preview) preview->sceneObject()->SetActive(isVisible);
}
