#pragma once

#include <variant>

#include "network/NetworkMsgActionFireEmpty.h"
#include "network/NetworkMsgActionFireNormal.h"
#include "network/NetworkMsgActionFirePellets.h"
#include "network/NetworkMsgActionFireProjectile.h"
#include "network/NetworkMsgActionHitEnemy.h"
#include "network/NetworkMsgActionReload.h"
#include "network/NetworkMsgActionSway.h"
#include "network/NetworkMsgActionSwayHitWorld.h"

// One action a player performed, stamped with the sender's clock when it was queued. Its kind is one of
// eight; an action without a kind (std::monostate) carries only its time. The kind's index in the
// variant plus one is its field number on the wire.
struct NetworkMsgAction {
  using Kind =
      std::variant<std::monostate, NetworkMsgActionSway, NetworkMsgActionFireNormal,
                   NetworkMsgActionFirePellets, NetworkMsgActionFireProjectile, NetworkMsgActionSwayHitWorld,
                   NetworkMsgActionHitEnemy, NetworkMsgActionFireEmpty, NetworkMsgActionReload>;

  float time = 0.0f;
  Kind kind;

  bool operator==(const NetworkMsgAction&) const = default;
};
