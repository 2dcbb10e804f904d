#include "match/ProjectLocalPlayer.h"

#include "players/PlayersManager.h"
#include "world/MapsManager.h"

ProjectLocalPlayer* ProjectLocalPlayer::instance() {
  return dynamic_cast<ProjectLocalPlayer*>(PlayersManager::localPlayer);
}

bool ProjectLocalPlayer::canSwitchWeapon() const {
  return _controller == nullptr || _controller->switchAllowed();
}

bool ProjectLocalPlayer::isStandOnHall() const {
  return MapsManager::activated != nullptr &&
         MapsManager::activated == MapsManager::GetGameMapData(MapsManager::HALL_MAP);
}

void ProjectLocalPlayer::ResetPlayerForNewGame() {}
void ProjectLocalPlayer::ResetPlayerForReSpwan() {}
void ProjectLocalPlayer::ResetPlayerForFinishGame() {}

NetworkMsg& ProjectLocalPlayer::GetNetworkMsg() {
  return LocalPlayer::GetNetworkMsg();
}
