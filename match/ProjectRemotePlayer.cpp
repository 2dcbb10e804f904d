#include "match/ProjectRemotePlayer.h"

void ProjectRemotePlayer::SetNetworkMsg(const NetworkMsg& msg) {
  RemotePlayer::SetNetworkMsg(msg);
}
