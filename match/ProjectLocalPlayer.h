#pragma once

#include "players/LocalPlayer.h"

// The player of this device in a match: the weapon in its slots, the damage it takes, its death and
// revival, spawn protection, the three resets of a match and the outgoing state message.
class ProjectLocalPlayer : public LocalPlayer {
 public:
  // Frame-clock time at which spawn protection ends.
  float _protectedEndTime = 0.0f;

  // The registry's local player as this class; null when there is none or it is another class.
  static ProjectLocalPlayer* instance();

  // True without a weapon controller, else the controller's answer (false while reloading and the like).
  bool canSwitchWeapon() const;
  // The shown map is the hall.
  bool isStandOnHall() const;

  void ResetPlayerForNewGame();
  void ResetPlayerForReSpwan();
  void ResetPlayerForFinishGame();

  NetworkMsg& GetNetworkMsg() override;
};
