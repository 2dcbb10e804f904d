#pragma once

#include <enet/enet.h>

#include <asio.hpp>
#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <new>
#include <span>
#include <unordered_map>
#include <vector>

#include "services/rooms/DatagramBatch.h"
#include "services/rooms/RoomsServer.h"
#include "services/rooms/SendBudget.h"
#include "services/rooms/SmallBlockCache.h"

namespace rooms_server {

// Serves ENet peers on UDP: one reliable ordered channel, one packet per message body. ENet's sockets are
// watched by the event loop, so UDP and TCP clients share the loop's thread. One ENet host holds at most
// 4095 peers, so a transport may run several hosts; every host of every loop of the process is bound to
// the one UDP port with SO_REUSEPORT, and the kernel keeps each client address on one of them.
class EnetTransport {
 public:
  using Clock = std::function<double()>;
  EnetTransport(asio::io_context& io, RoomsServer& server, SendBudget& budget, Clock clock);
  ~EnetTransport();
  // Opens `sockets` hosts on the port. `first`: this transport opens the port (0 picks a free one);
  // otherwise it joins the port another transport opened. False with the reason in `error`.
  bool Listen(const std::string& host, uint16_t port, size_t sockets, size_t peersPerHost, bool first,
              std::string& error);
  uint16_t Port() const;
  // Opens `sockets` more hosts on a port of its own (0: picked free), for the clients of this loop's
  // rooms whose connections the kernel put on another loop's host: they reconnect there.
  bool ListenDirect(const std::string& host, uint16_t port, size_t sockets, std::string& error);
  uint16_t DirectPort() const { return directPort; }
  void Stop();
  // With several loops, logs what it carried every 2 s as loop `loop`.
  void ReportAs(int loop) { reportAs = loop; }
  // While busy, services the hosts on a timer and leaves their sockets unwatched (with several loops,
  // where each loop sleeps between services; a lone loop keeps watching them).
  void PollWhenBusy() { pollWhenBusy = true; }
  // How many peers one host holds at most, and how many hosts `connections` need.
  static size_t HostsFor(size_t connections);
  // The peer slots of each of `hosts` hosts that share `connections`.
  static size_t PeersPerHost(size_t connections, size_t hosts);

 private:
  struct Host {
    explicit Host(asio::io_context& io) : watch(io) {}
    ENetHost* host = nullptr;
    size_t slots = 0;  // the peer slots it was made with
    // A copy of the host's socket, handed to the event loop only while the loop is idle: the loop's
    // poller wakes it for every datagram that comes to a socket it holds, waited on or not.
    asio::posix::stream_descriptor watch;
    int socket = -1;
    bool dirty = false;          // holds commands queued outside a service
    bool watching = false;       // waits for its socket to become readable
    bool behind = false;         // its last service left datagrams in the socket
    uint32_t dropsReported = 0;  // the kernel's count of datagrams it dropped, when last reported
  };
  struct PeerState {
    ENetPeer* peer = nullptr;
    Host* host = nullptr;
    size_t backlog = 0;  // bytes sent to it that it has not acknowledged yet
  };
  // The bytes of one body, shared by the packets that carry it to every recipient: a relay to a room
  // is one body sent to each member in turn, and ENet would otherwise copy it once per member. Each
  // packet's note holds them until ENet frees the packet.
  using SharedBody = std::shared_ptr<const std::vector<uint8_t>>;
  struct PacketNote {
    EnetTransport* transport;
    uint64_t id;
    size_t bytes;
    SharedBody body;
    // One per recipient of every relay, freed with its packet: from the same cache as ENet's blocks.
    static void* operator new(size_t size) {
      void* p = SmallBlockCache::Allocate(size);
      if (p == nullptr) throw std::bad_alloc();
      return p;
    }
    static void operator delete(void* p) { SmallBlockCache::Free(p); }
  };

  bool Open(Host& h, const ENetAddress& address, std::string& error);
  static uint16_t PortOf(const Host& h);
  void Watch(Host& h);
  void Unwatch(Host& h);
  void Service();
  void ServiceHost(Host& h, bool stalled);
  bool Read(Host& h, int fullReads);
  // Ends ENet's walks of the host's peer slots a spare above the highest slot in use.
  static void FitSlots(Host& h);
  void ServiceAt(std::chrono::steady_clock::time_point at);
  void Handle(Host& h, ENetEvent& event);
  void ScheduleFlush(Host& h);
  void Report(std::chrono::steady_clock::time_point now);
  void SendTo(uint64_t id, std::span<const uint8_t> body);
  // Lets a peer go at once, with what it held; the server hears of it from the event loop.
  void Drop(uint64_t id, const std::string& why);
  void Released(uint64_t id, size_t bytes);
  static void PacketFreed(ENetPacket* packet);
  // The shared bytes of `body`: the last body's again if it is equal, else a copy that becomes the last.
  SharedBody Share(std::span<const uint8_t> body);

  asio::io_context& io;
  RoomsServer& server;
  SendBudget& budget;
  Clock clock;
  std::vector<std::unique_ptr<Host>> hosts;
  std::unordered_map<uint64_t, PeerState> peers;
  asio::steady_timer nextService;
  std::chrono::steady_clock::time_point lastService{};
  bool servicing = false;  // sends inside a service go out with the service's own flushes
  bool busy = false;       // the next service is set for the gap (polling: the last one read datagrams)
  bool pollWhenBusy = false;
  bool started = false;
  size_t peersPerHost = 1;
  uint16_t directPort = 0;
  bool flushPending = false;
  bool stopped = false;
  int reportAs = -1;
  std::chrono::steady_clock::time_point lastReport{};
  uint64_t services = 0;
  uint64_t flushes = 0;
  uint64_t sentInService = 0;
  uint64_t lateServices = 0;
  SharedBody lastBody;
  // What ENet sends inside each of its services and flushes leaves in as few system calls as it can.
  DatagramBatch batch;
  DatagramBatch::Counts reported;
};

}  // namespace rooms_server
