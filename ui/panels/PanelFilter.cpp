/*
 * Asks for a filter text in a popup and, on confirmation, keeps it and refreshes the room list
 * with it.
 */
#include "ui/panels/PanelFilter.h"

#include "engine/ui/UIButton.h"
#include "engine/ui/UIInput.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UISprite.h"
#include "ui/panels/PanelRooms.h"
#include "ui/panels/PanelsManager.h"
#include "ui/panels/WidgetEx.h"

namespace {
constexpr float CONTENT_HEIGHT = 96.f;
}

void PanelFilter::DoInitPanel() {
  PanelPopup::DoInitPanel();
  SetHeaderInfo("IconFilter", "Filter");
  ResizeBodyDimension(CONTENT_HEIGHT);
  _input = WidgetEx::CreateInput(_body->transform(), _depth++,
                                 WidgetEx::ShrinkMiddle(_body, float(_body->width() - 2 * _BORDER_GAP), 64.f),
                                 "PanelStyle10Alpha");
  CreateNoYesButtons(_buttonNo, _buttonYes, [this] {
    filter = _input->value();
    // The refresh is started on the rooms panel, so it does not depend on this popup, which hides
    // right after.
    if (PanelRooms* rooms = PanelsManager::GetUIPanel<PanelRooms>()) {
      rooms->StartRoutine(rooms->DoRefreshRooms(filter));
    }
    HidePanel();
  });
}

void PanelFilter::DoBeforeShown() {
  PanelPopup::DoBeforeShown();
  // Each showing starts from the kept filter, so text typed but not confirmed is dropped.
  WidgetEx::SetInputValue(_input, filter);
  _input->label()->SetSupportEncoding(true);
}
