/*
 * Gives each feed line a limited live time from its creation.
 */
#include "ui/match/MsgData.h"

#include "engine/core/Time.h"

// Members initialise in declaration order, so msgTime must stay declared before msgFinishTime.
MsgData::MsgData(MsgFilter filter_)
    : filter(filter_),
      msgTime(static_cast<float>(engine::Time::realtimeSinceStartup())),
      msgFinishTime(msgTime + _MSG_LIVE_TIME) {}

bool MsgData::isLive() const {
  return engine::Time::realtimeSinceStartup() < msgFinishTime;
}
