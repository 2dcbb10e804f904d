#pragma once

class LocalPlayer;

// Puts the local player's weapon in hand: the first-person controller under its first-person container,
// or the third-person one on its avatar, as the view asks. The start-up calls Install once.
class LocalPlayerWeapons {
 public:
  // Sets the local player's weapon hook and the player chain's weapon look-up.
  static void Install();
  static void RefreshWeapon(LocalPlayer& player, int weaponId);
};
