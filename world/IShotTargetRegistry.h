#pragma once

#include <functional>
#include <vector>

#include "world/IShotTarget.h"

// The player registry as the shot query sees it; the players subsystem implements it.
class IShotTargetRegistry {
 public:
  virtual ~IShotTargetRegistry() = default;

  // A new list of the players that pass the filter: the local player first, then the remote players in
  // registry order.
  virtual std::vector<IShotTarget*> GetPlayersWhere(
      const std::function<bool(const IShotTarget&)>& filter) const = 0;
};
