#pragma once

// A melee swing.
struct NetworkMsgActionSway {
  bool operator==(const NetworkMsgActionSway&) const = default;
};
