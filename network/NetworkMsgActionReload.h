/*
 * A record without fields: its type alone carries the meaning, and any two compare equal.
 */
#pragma once

// A reload.
struct NetworkMsgActionReload {
  bool operator==(const NetworkMsgActionReload&) const = default;
};
