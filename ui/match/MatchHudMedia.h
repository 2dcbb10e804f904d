#pragma once

#include <vector>

#include "match/MatchHud.h"
#include "ui/match/MsgFilter.h"
#include "ui/match/MsgRow.h"

// The pieces and filters the match's players hand to the interface, as the message feed draws them.
class MatchHudMedia {
 public:
  // A weapon icon becomes the weapon's flat icon, or nothing for an unknown weapon or one without icon.
  static MsgRow::Medias Convert(const std::vector<MatchHud::MediaPiece>& pieces);
  static MsgFilter Channel(MatchHud::Filter filter);
};
