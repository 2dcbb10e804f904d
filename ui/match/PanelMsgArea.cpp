/*
 * Stacks rows downwards from the top edge of its widget and hands each record the row it is to
 * draw into. The drawing itself is left to the record's Renderer, so a new kind of line needs no
 * change here. InitPanelMsgArea appends its rows, so a second call would add rows over the first
 * ones.
 */
#include "ui/match/PanelMsgArea.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/Widget.h"
#include "ui/match/MsgData.h"
#include "ui/match/PanelMsg.h"
#include "ui/panels/WidgetEx.h"

void PanelMsgArea::InitPanelMsgArea(int rows) {
  auto* area = sceneObject()->GetComponent<engine::Widget>();
  for (int i = 0; i < rows; ++i) {
    // Measured from the widget's centre: in an area 230 high, row 0 spans 69 to 115 and row 4
    // spans -115 to -69.
    const float top = float(area->height()) / 2.f - float(ROW_HEIGHT) * float(i);
    const engine::Rect rect{-float(area->width()) / 2.f, top - float(ROW_HEIGHT), float(area->width()),
                            float(ROW_HEIGHT)};
    auto* row = WidgetEx::CreateWidget<PanelMsg>(transform(), area->depth() + 2, rect);
    row->InitPanelMsg();
    _msgs.push_back(row);
  }
}

void PanelMsgArea::SetMessage(int index, const MsgData* record) {
  if (index < 0 || index >= int(_msgs.size())) return;
  PanelMsg* row = _msgs[size_t(index)];
  if (record == nullptr) {
    // Goes through SetMessage because that also hides the pieces of a former media line.
    row->SetMessage("");
    row->sceneObject()->SetActive(false);
    return;
  }
  row->sceneObject()->SetActive(true);
  record->Renderer(*row);
}

void PanelMsgArea::ClearMessages() {
  for (int i = 0; i < int(_msgs.size()); ++i) SetMessage(i, nullptr);
}

bool PanelMsgArea::isRowShown(int index) const {
  return index >= 0 && index < int(_msgs.size()) && _msgs[size_t(index)]->sceneObject()->activeSelf();
}
