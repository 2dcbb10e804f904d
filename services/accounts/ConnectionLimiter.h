#pragma once

#include <mutex>
#include <string>
#include <unordered_map>

namespace accounts {

// Counts open connections, in total and per client address, and admits a new one only within both caps.
// A Slot holds one admitted connection and gives it back when destroyed. Thread-safe.
class ConnectionLimiter {
 public:
  class Slot {
   public:
    Slot() = default;
    Slot(ConnectionLimiter* owner, std::string address) : owner(owner), address(std::move(address)) {}
    ~Slot();
    Slot(Slot&& other) noexcept;
    Slot& operator=(Slot&& other) noexcept;
    Slot(const Slot&) = delete;
    Slot& operator=(const Slot&) = delete;

    explicit operator bool() const { return owner != nullptr; }

   private:
    ConnectionLimiter* owner = nullptr;
    std::string address;
  };

  ConnectionLimiter(int maxTotal, int maxPerAddress) : maxTotal(maxTotal), maxPerAddress(maxPerAddress) {}

  // An empty slot when either cap is reached.
  Slot Admit(const std::string& address);
  int Open() const;
  int OpenFrom(const std::string& address) const;

 private:
  void Leave(const std::string& address);

  int maxTotal;
  int maxPerAddress;
  mutable std::mutex mutex;
  int total = 0;
  std::unordered_map<std::string, int> perAddress;
};

}  // namespace accounts
