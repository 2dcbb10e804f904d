#pragma once

#include <netinet/in.h>
#include <sys/socket.h>
#include <sys/uio.h>

#include <cstddef>
#include <cstdint>
#include <vector>

namespace rooms_server {

// Gathers the datagrams ENet sends on this thread while a batch is open, and sends them when it closes
// with as few system calls as the kernel allows: the datagrams to one address go as one send that the
// kernel cuts into them (UDP segmentation offload), and the sends of one socket go in one sendmmsg.
// A relay to a room is its batch cut into several fragments to each member, sent one per member per pass;
// over loopback or a NIC every datagram pays the whole stack on its own, and the batch pays it once per
// address.
//
// ENet sends through its own `enet_socket_send`; this file defines that function, so that ENet's calls
// come here (its library calls it through the dynamic linker). Outside an open batch, or on a thread
// without one, it sends at once through ENet's own function, as before.
class DatagramBatch {
 public:
  struct Counts {
    uint64_t datagrams = 0;  // handed to the batch
    uint64_t sends = 0;      // messages given to the kernel (one or many datagrams each)
    uint64_t calls = 0;      // sendmmsg calls
    uint64_t lost = 0;       // datagrams the kernel did not take (a full socket buffer, an error)
    uint64_t refused = 0;    // segmented sends the kernel refused, sent again one datagram each
  };

  // Opens the batch on this thread; the destructor sends what it holds and closes it. Batches do not
  // nest: an inner one leaves the outer one open and gathering.
  class Scope {
   public:
    explicit Scope(DatagramBatch& batch);
    ~Scope();
    Scope(const Scope&) = delete;
    Scope& operator=(const Scope&) = delete;

   private:
    DatagramBatch* opened = nullptr;
  };

  // Sends what the batch holds now (it stays open).
  void Send();
  const Counts& Totals() const { return counts; }
  // Whether datagrams are joined at all: the first call finds out whether this kernel cuts a segmented
  // send back into its datagrams (an old one ignores the option). Without it they go one message each.
  // A send the kernel refuses to segment for its route goes again one datagram per message.
  static bool Segmenting();
  static void SetSegmenting(bool on);  // for tests
  // Whether this kernel cuts a segmented send back into exactly its datagrams (a send on loopback).
  static bool KernelCutsSegments();

  // ENet's send on this thread goes here while a batch is open; false: no batch, send at once.
  static bool Take(int socket, const sockaddr_in& to, const iovec* parts, size_t count, size_t& taken);

  // How many datagrams the kernel may join into one send, and how many bytes one send carries at most.
  static constexpr size_t MAX_SEGMENTS = 64;
  static constexpr size_t MAX_SEND_BYTES = 65000;

 private:
  struct Datagram {
    int socket;
    sockaddr_in to;
    size_t offset;
    size_t length;
  };
  void Add(int socket, const sockaddr_in& to, const iovec* parts, size_t count, size_t& taken);
  void SendSocket(size_t first, size_t end);

  struct Slot {
    uint32_t first;  // the first and the last datagram to one address
    uint32_t last;
  };
  struct Message {
    size_t first;  // into `order`
    size_t count;
    uint16_t segment;
  };
  // Kept from send to send, so that a loaded loop allocates nothing here.
  std::vector<uint8_t> bytes;
  std::vector<Datagram> held;
  std::vector<uint32_t> next;
  std::vector<Slot> table;
  std::vector<uint32_t> heads;
  std::vector<uint32_t> order;
  std::vector<Message> messages;
  std::vector<iovec> parts;
  std::vector<mmsghdr> headers;
  std::vector<uint8_t> controls;
  Counts counts;
};

}  // namespace rooms_server
