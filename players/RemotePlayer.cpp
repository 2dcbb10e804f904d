#include "players/RemotePlayer.h"

void RemotePlayer::InitVEComponent() {
  PlayerProject::InitVEComponent();
  TakeAvatar();
}

void RemotePlayer::OnPlayerUpdated() {
  PlayerProject::OnPlayerUpdated();
}

void RemotePlayer::AttachPlayerData(const std::string& id, const NetworkPlayerData& data) {
  identify = id;
  nickName = data.nickName;
  skinName = data.skin;
  if (_hud != nullptr) _hud->text(data.nickName.value_or(""));
}
