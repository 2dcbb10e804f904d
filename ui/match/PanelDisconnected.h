#pragma once

#include <string>

#include "ui/match/MsgDataQueue.h"
#include "ui/panels/PanelBase.h"

class PanelMsgArea;

// The notice that the room was lost: a column of message rows in which the game scene's disconnect
// handler adds a countdown line each second before it returns to the lobby. No buttons; the full-screen
// root swallows every touch meanwhile.
class PanelDisconnected : public PanelBase {
 public:
  static constexpr int DISCONNECT_TIME = 5;

  void DoInitPanel() override;
  // Empties the column and switches the local player's cover effect off.
  void DoBeforeShown() override;

  // The line "[FFFF55]Disconnected. Exit in {0} seconds.[-]".
  void AddMessage(int seconds);
  // A system line of our own markup; the newest DISCONNECT_TIME lines are drawn, newest on top.
  void AddLine(const std::string& markup);

  static std::string MessageText(int seconds);

  const MsgDataQueue& msgs() const { return _msgs; }
  PanelMsgArea* area() const { return _msgsArea; }

 private:
  MsgDataQueue _msgs{DISCONNECT_TIME};
  PanelMsgArea* _msgsArea = nullptr;
};
