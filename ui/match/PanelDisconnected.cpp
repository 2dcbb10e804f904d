/*
 * Keeps a small queue of system lines and mirrors it into a column of message rows.
 * DISCONNECT_TIME sizes both the queue and the column, so the two have to change together. Showing
 * the panel empties both.
 */
#include "ui/match/PanelDisconnected.h"

#include <memory>

#include "players/LocalPlayer.h"
#include "players/PlayersManager.h"
#include "ui/match/MsgDataNormal.h"
#include "ui/match/PanelMsgArea.h"
#include "ui/panels/WidgetEx.h"

void PanelDisconnected::DoInitPanel() {
  PanelBase::DoInitPanel();
  _msgsArea =
      WidgetEx::CreateWidget<PanelMsgArea>(_root, _depth++, WidgetEx::ShrinkRect(_rootWidget, 0, 0, 0, 100));
  _msgsArea->InitPanelMsgArea(DISCONNECT_TIME);
}

void PanelDisconnected::DoBeforeShown() {
  _msgs.Clear();
  _msgsArea->ClearMessages();
  if (auto* local = dynamic_cast<LocalPlayer*>(PlayersManager::localPlayer)) local->fadeOut(false);
}

std::string PanelDisconnected::MessageText(int seconds) {
  return "[FFFF55]Disconnected. Exit in " + std::to_string(seconds) + " seconds.[-]";
}

void PanelDisconnected::AddMessage(int seconds) {
  AddLine(MessageText(seconds));
}

void PanelDisconnected::AddLine(const std::string& markup) {
  _msgs.Append(std::make_shared<MsgDataNormal>(markup, MsgFilter::System));
  // A new line shifts the older ones to other rows, so the rows are redrawn from the queue and not
  // just the newest one.
  _msgs.ForEach(0, DISCONNECT_TIME - 1, [this](const MsgDataQueue::Record& record, int row) {
    _msgsArea->SetMessage(row, record.get());
  });
}
