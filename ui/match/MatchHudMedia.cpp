/*
 * Translates the match's own message pieces and filters into the feed's types, so the match code
 * needs no knowledge of how they are drawn.
 */
#include "ui/match/MatchHudMedia.h"

#include <memory>

#include "ui/match/MsgMediaSprite.h"
#include "ui/match/MsgMediaText.h"
#include "ui/match/MsgMediaTexture.h"
#include "weapons/WeaponMeta.h"
#include "weapons/WeaponsManager.h"

MsgRow::Medias MatchHudMedia::Convert(const std::vector<MatchHud::MediaPiece>& pieces) {
  MsgRow::Medias medias;
  medias.reserve(pieces.size());
  for (const MatchHud::MediaPiece& piece : pieces) {
    switch (piece.kind) {
      case MatchHud::MediaPiece::Kind::Text:
        medias.push_back(std::make_shared<MsgMediaText>(piece.text));
        break;
      case MatchHud::MediaPiece::Kind::Sprite:
        medias.push_back(std::make_shared<MsgMediaSprite>(piece.text));
        break;
      case MatchHud::MediaPiece::Kind::WeaponIcon: {
        const WeaponMeta* meta = WeaponsManager::Get(piece.weaponId);
        // A null entry is added rather than left out, so the result keeps one entry per piece of a
        // known kind; drawing skips nulls.
        medias.push_back(meta != nullptr && meta->iconFlat ? std::make_shared<MsgMediaTexture>(meta->iconFlat)
                                                           : nullptr);
        break;
      }
    }
  }
  return medias;
}

MsgFilter MatchHudMedia::Channel(MatchHud::Filter filter) {
  switch (filter) {
    case MatchHud::Filter::Players:
      return MsgFilter::Players;
    case MatchHud::Filter::System:
      return MsgFilter::System;
    // Leaves the switch for the final return, which also catches a value outside the enumeration.
    case MatchHud::Filter::All:
      break;
  }
  return MsgFilter::All;
}
