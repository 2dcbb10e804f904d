#pragma once

// The trigger pulled on an empty magazine with no magazines left.
struct NetworkMsgActionFireEmpty {
  bool operator==(const NetworkMsgActionFireEmpty&) const = default;
};
