/*
 * Evicts across transports: each pass asks every holder for its largest connection, drops the
 * biggest and re-measures `used`.
 */
#include "services/rooms/SendBudget.h"

namespace rooms_server {

bool SendBudget::MakeRoom(size_t bytes) {
  while (used + bytes > total) {
    Holder* worst = nullptr;
    size_t most = 0;
    for (Holder& h : holders) {
      const size_t held = h.largest();
      if (held > most) {
        most = held;
        worst = &h;
      }
    }
    // Every holder reports zero, so no drop can help, as when `bytes` alone exceeds `total`.
    if (worst == nullptr) return false;
    const size_t before = used;
    worst->dropLargest();
    if (used >= before) return false;  // nothing was given back: do not spin
  }
  return true;
}

}  // namespace rooms_server
