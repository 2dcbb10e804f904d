/*
 * Admit raises the total and per-address counts together under one mutex, and the Slot it returns
 * lowers both through Leave, so the limiter must outlive its slots.
 */
#include "services/accounts/ConnectionLimiter.h"

#include <utility>

namespace accounts {

ConnectionLimiter::Slot::~Slot() {
  if (owner) owner->Leave(address);
}

// Clearing the source's owner keeps its destructor from giving the same connection back twice.
ConnectionLimiter::Slot::Slot(Slot&& other) noexcept
    : owner(std::exchange(other.owner, nullptr)), address(std::move(other.address)) {}

ConnectionLimiter::Slot& ConnectionLimiter::Slot::operator=(Slot&& other) noexcept {
  if (this != &other) {
    // The connection held so far is given back before the new one is taken over.
    if (owner) owner->Leave(address);
    owner = std::exchange(other.owner, nullptr);
    address = std::move(other.address);
  }
  return *this;
}

ConnectionLimiter::Slot ConnectionLimiter::Admit(const std::string& address) {
  std::lock_guard lock(mutex);
  if (total >= maxTotal) return {};
  int& count = perAddress[address];
  if (count >= maxPerAddress) return {};
  ++count;
  ++total;
  return Slot(this, address);
}

void ConnectionLimiter::Leave(const std::string& address) {
  std::lock_guard lock(mutex);
  --total;
  auto it = perAddress.find(address);
  // Dropping an address at zero keeps closed connections from growing the map.
  if (it != perAddress.end() && --it->second <= 0) perAddress.erase(it);
}

int ConnectionLimiter::Open() const {
  std::lock_guard lock(mutex);
  return total;
}

int ConnectionLimiter::OpenFrom(const std::string& address) const {
  std::lock_guard lock(mutex);
  auto it = perAddress.find(address);
  return it == perAddress.end() ? 0 : it->second;
}

}  // namespace accounts
