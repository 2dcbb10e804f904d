#pragma once

#include "ui/match/MsgFilter.h"
#include "ui/match/MsgRow.h"

// One line of the message feed. Lines never change after creation and may sit in several queues.
class MsgData {
 public:
  // Seconds of real time a line counts as live.
  static constexpr float _MSG_LIVE_TIME = 6.0f;

  explicit MsgData(MsgFilter filter_);
  virtual ~MsgData() = default;

  virtual void Renderer(MsgRow& row) const = 0;

  // Live time runs on real time, so a slowed or paused game does not keep lines on screen.
  bool isLive() const;

  MsgFilter filter;
  float msgTime;
  float msgFinishTime;
};
