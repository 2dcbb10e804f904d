#pragma once

#include <cstddef>
#include <functional>
#include <vector>

namespace rooms_server {

// The bytes waiting to be sent to every client together, whatever the transport. A connection that
// reads slowly holds its share; when the total would pass the budget, the connection that holds the
// most is dropped, on whichever transport it is. Single-threaded like the server.
class SendBudget {
 public:
  // A transport's view of its connections.
  struct Holder {
    std::function<size_t()> largest;    // the most one of its connections holds
    std::function<void()> dropLargest;  // lets that connection go, giving its bytes back at once
  };

  explicit SendBudget(size_t total) : total(total) {}

  void AddHolder(Holder holder) { holders.push_back(std::move(holder)); }
  // Drops connections, the largest first, until `bytes` more fit. False when they cannot.
  bool MakeRoom(size_t bytes);
  void Take(size_t bytes) { used += bytes; }
  void Give(size_t bytes) { used -= bytes < used ? bytes : used; }
  size_t Used() const { return used; }

 private:
  size_t total;
  size_t used = 0;
  std::vector<Holder> holders;
};

}  // namespace rooms_server
