#pragma once

#include <memory>
#include <vector>

#include "engine/core/Component.h"

class MsgData;
class PanelMsg;

// A column of message rows on its widget, row 0 at the top, each 46 units high.
class PanelMsgArea : public engine::Component {
 public:
  static constexpr int ROW_HEIGHT = 46;

  void InitPanelMsgArea(int rows);
  // Draws the line into the row, or clears and hides the row for none; other indexes are ignored.
  void SetMessage(int index, const MsgData* record);
  // Every row shows the empty text and is hidden.
  void ClearMessages();

  const std::vector<PanelMsg*>& msgs() const { return _msgs; }
  // Whether the row is shown.
  bool isRowShown(int index) const;

 private:
  std::vector<PanelMsg*> _msgs;
};
