#include "services/rooms/EnetTransport.h"

#include <linux/sock_diag.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstring>

#include "engine/core/Log.h"

namespace rooms_server {

namespace {
constexpr const char* SUBJECT = "RoomsUdp";
constexpr auto HOUSEKEEPING = std::chrono::milliseconds(5);  // ENet's resends and acks
// Every ENet service walks the peers of its host, so under load one service must take many datagrams:
// a datagram that finds the last service less than this ago waits for the rest of the gap. A relay
// waits for the gap and then the service that reads it, so the gap is most of a loaded loop's delay.
constexpr auto MIN_SERVICE_GAP = std::chrono::microseconds(3000);
constexpr size_t PEERS_PER_HOST = ENET_PROTOCOL_MAXIMUM_PEER_ID;
constexpr auto REPORT_EVERY = std::chrono::seconds(2);
// How many datagrams one call of ENet's service reads at most, and how many such full reads one
// service makes before it lets the loop do other work.
constexpr uint32_t ENET_READ_LIMIT = 256;
constexpr int MAX_READS_PER_SERVICE = 8;
// A loop held up longer than this since its last service reads what waited before ENet resends, and
// then reads up to this many full reads; resends are put off meanwhile by this much (ENet's ms).
constexpr auto STALLED = std::chrono::milliseconds(10);
constexpr int MAX_READS_WHEN_LATE = 32;
constexpr enet_uint32 POSTPONED = 3600 * 1000;
// The kernel holds this much of a socket's datagrams while the loop is held up (it caps the size at
// net.core.rmem_max): datagrams it drops come back as resends.
constexpr int RECEIVE_BUFFER = 4 * 1024 * 1024;
// ENet resends what a peer has not acknowledged after its round trip plus four deviations. Over
// loopback or a LAN that is a few milliseconds, less than a loaded loop may take between two services,
// and ENet looks for resends before it reads the acknowledgements waiting in the socket: a loop that
// fell behind would resend much of what it sent and fall further behind. So the round trip it
// reckons with is never below this.
constexpr enet_uint32 MIN_ROUND_TRIP_MS = 40;
// Free peer slots kept above the highest one in use: one call of ENet's service reads at most
// ENET_READ_LIMIT datagrams, each at most one new connection.
constexpr size_t SPARE_SLOTS = ENET_READ_LIMIT;

uint64_t IdOf(ENetPeer* peer) {
  return reinterpret_cast<uintptr_t>(peer->data);
}
}  // namespace

EnetTransport::EnetTransport(asio::io_context& io, RoomsServer& server, SendBudget& budget, Clock clock)
    : io(io), server(server), budget(budget), clock(std::move(clock)), nextService(io) {
  auto largest = [this]() {
    auto worst = peers.end();
    for (auto it = peers.begin(); it != peers.end(); ++it) {
      // The same client whatever the map's order: the most held, the oldest session among equals.
      if (worst == peers.end() || it->second.backlog > worst->second.backlog ||
          (it->second.backlog == worst->second.backlog && it->first < worst->first))
        worst = it;
    }
    return worst;
  };
  budget.AddHolder({[this, largest]() {
                      auto it = largest();
                      return it == peers.end() ? size_t{0} : it->second.backlog;
                    },
                    [this, largest]() {
                      auto it = largest();
                      if (it != peers.end()) {
                        Drop(it->first,
                             "dropping the client that holds the most: the send budget is used up");
                      }
                    }});
}

EnetTransport::~EnetTransport() {
  Stop();
  for (auto& h : hosts) {
    if (h->host == nullptr) continue;
    h->host->peerCount = h->slots;  // ENet lets go of every slot it has
    enet_host_destroy(h->host);
  }
}

// ENet walks a host's peer slots up to `peerCount` in every service and flush, and for every new
// connection, used or not; the clients of a loop's rooms leave the shared port's hosts for the loop's own,
// so those hosts hold far fewer peers than slots. ENet gives a new connection the lowest free slot, so
// the walk ends a spare above the highest slot in use: the slots past it are all free, and stay so until
// the walk reaches them again.
void EnetTransport::FitSlots(Host& h) {
  ENetHost* host = h.host;
  size_t used = host->peerCount;
  while (used > 0 && host->peers[used - 1].state == ENET_PEER_STATE_DISCONNECTED) --used;
  host->peerCount = std::min(h.slots, used + SPARE_SLOTS);
}

// Every service walks all peer slots of a host, used or not, so a host has no more slots than its share
// of the connections needs: the kernel spreads the clients evenly, a quarter more leaves room for
// the spread. A lone host keeps exactly the connection cap.
size_t EnetTransport::PeersPerHost(size_t connections, size_t hosts) {
  if (hosts <= 1) return std::min<size_t>(connections, PEERS_PER_HOST);
  return std::min<size_t>(PEERS_PER_HOST, (connections * 5 / 4 + hosts - 1) / hosts);
}

size_t EnetTransport::HostsFor(size_t connections) {
  return std::max<size_t>(1, (connections + PEERS_PER_HOST - 1) / PEERS_PER_HOST);
}

// A port's sockets all set SO_REUSEPORT before binding, so that the kernel spreads the clients over
// every one of them.
bool EnetTransport::Open(Host& h, const ENetAddress& address, std::string& error) {
  const size_t peerCount = peersPerHost;
  // Made unbound, so that the port can be shared before it is bound.
  h.host = enet_host_create(nullptr, peerCount, 1, 0, 0);
  if (h.host == nullptr) {
    error = "cannot open a UDP socket";
    return false;
  }
  const int one = 1;
  sockaddr_in sin{};
  sin.sin_family = AF_INET;
  sin.sin_port = htons(address.port);
  sin.sin_addr.s_addr = address.host;
  errno = 0;
  if (setsockopt(h.host->socket, SOL_SOCKET, SO_REUSEPORT, &one, sizeof one) != 0 ||
      bind(h.host->socket, reinterpret_cast<const sockaddr*>(&sin), sizeof sin) != 0) {
    return false;
  }
  h.slots = h.host->peerCount;
  enet_socket_get_address(h.host->socket, &h.host->address);
  // Let ENet reassemble somewhat larger packets so that we, not ENet, see and punish oversize ones.
  h.host->maximumPacketSize = server.Config().maxMessage * 4;
  h.host->maximumWaitingData = server.Config().maxMessage * 8;
  // ENet itself ignores connects from an address that has this many peers already.
  h.host->duplicatePeers = std::min<size_t>(server.Config().maxPerAddress, PEERS_PER_HOST);
  enet_socket_set_option(h.host->socket, ENET_SOCKOPT_RCVBUF, RECEIVE_BUFFER);
  h.socket = ::dup(h.host->socket);
  return true;
}

bool EnetTransport::Listen(const std::string& hostName, uint16_t port, size_t sockets, size_t peers,
                           bool first, std::string& error) {
  peersPerHost = std::max<size_t>(peers, 1);
  static const bool ready = enet_initialize() == 0;
  if (!ready) {
    error = "ENet failed to start";
    return false;
  }
  ENetAddress address{};
  if (enet_address_set_host_ip(&address, hostName.c_str()) != 0) {
    error = "bad address " + hostName;
    return false;
  }
  address.port = port;
  if (first) {
    // A socket without SO_REUSEPORT finds out whether the port is free (or picks a free one), so that the
    // port is never one another process shares; the hosts then take it over.
    errno = 0;
    const int probe = ::socket(AF_INET, SOCK_DGRAM, 0);
    sockaddr_in sin{};
    sin.sin_family = AF_INET;
    sin.sin_port = htons(port);
    sin.sin_addr.s_addr = address.host;
    socklen_t length = sizeof sin;
    const bool free = probe >= 0 && bind(probe, reinterpret_cast<const sockaddr*>(&sin), sizeof sin) == 0 &&
                      getsockname(probe, reinterpret_cast<sockaddr*>(&sin), &length) == 0;
    const int why = errno;
    if (probe >= 0) ::close(probe);
    if (!free) {
      errno = why;
      error = errno == EADDRINUSE
                  ? "UDP port " + std::to_string(port) + " on " + hostName +
                        " is already in use (is another server running?)"
                  : "cannot listen on UDP " + hostName + ":" + std::to_string(port) +
                        (errno != 0 ? std::string(": ") + std::strerror(errno) : std::string());
      return false;
    }
    address.port = ntohs(sin.sin_port);
  }
  for (size_t i = 0; i < std::max<size_t>(sockets, 1); ++i) {
    hosts.push_back(std::make_unique<Host>(io));
    if (!Open(*hosts.back(), address, error)) {
      if (error.empty()) {
        error = errno == EADDRINUSE
                    ? "UDP port " + std::to_string(port) + " on " + hostName +
                          " is already in use (is another server running?)"
                    : "cannot listen on UDP " + hostName + ":" + std::to_string(port) +
                          (errno != 0 ? std::string(": ") + std::strerror(errno) : std::string());
      }
      return false;
    }
    address.port = PortOf(*hosts.back());  // the hosts that follow share the port the first one got
  }
  for (auto& h : hosts) Watch(*h);
  if (!started) {
    started = true;
    ServiceAt(std::chrono::steady_clock::now() + HOUSEKEEPING);
  }
  return true;
}

// The loop's own port takes as many hosts as the shared one gives the loop: every member of the loop's
// rooms reconnects there, and one host holds at most 4095 peers.
bool EnetTransport::ListenDirect(const std::string& hostName, uint16_t port, size_t sockets,
                                 std::string& error) {
  const size_t before = hosts.size();
  if (!Listen(hostName, port, sockets, peersPerHost, true, error)) return false;
  directPort = PortOf(*hosts[before]);
  return true;
}

uint16_t EnetTransport::Port() const {
  return hosts.empty() ? 0 : PortOf(*hosts[0]);
}

uint16_t EnetTransport::PortOf(const Host& h) {
  ENetAddress bound{};
  if (h.host == nullptr || enet_socket_get_address(h.host->socket, &bound) != 0) return 0;
  return bound.port;
}

void EnetTransport::Stop() {
  if (stopped) return;
  stopped = true;
  for (auto& h : hosts) {
    asio::error_code ec;
    Unwatch(*h);
    if (h->socket >= 0) ::close(h->socket);
    h->socket = -1;
  }
  nextService.cancel();
}

// Idle, the loop watches its hosts' sockets and services them as soon as a datagram comes, unless the last
// service was less than the gap ago; then the service waits for the gap. Busy, it services them every gap
// without watching the sockets, which would only wake it to wait for the gap. Either way ENet's
// resends and acknowledgements go out at least every HOUSEKEEPING.
void EnetTransport::Watch(Host& h) {
  if (h.watching || stopped || h.socket < 0) return;
  if (!h.watch.is_open()) h.watch.assign(h.socket);
  h.watching = true;
  h.watch.async_wait(asio::posix::stream_descriptor::wait_read, [this, &h](asio::error_code ec) {
    if (ec) return;  // the wait ended by Unwatch, which has reset the flag
    h.watching = false;
    if (stopped || busy) return;
    const auto due = lastService + MIN_SERVICE_GAP;
    if (std::chrono::steady_clock::now() >= due) return Service();
    busy = true;
    if (pollWhenBusy) {
      for (auto& other : hosts) Unwatch(*other);
    }
    ServiceAt(due);
  });
}

// Takes the socket back from the event loop (a wait on it ends).
void EnetTransport::Unwatch(Host& h) {
  h.watching = false;
  if (h.watch.is_open()) h.watch.release();
}

void EnetTransport::ServiceAt(std::chrono::steady_clock::time_point at) {
  nextService.expires_at(at);  // ends a wait for an earlier plan
  nextService.async_wait([this](asio::error_code ec) {
    if (ec || stopped) return;
    Service();
  });
}

// Datagrams each way, services and posted flushes since the last report.
void EnetTransport::Report(std::chrono::steady_clock::time_point now) {
  lastReport = now;
  uint64_t in = 0, out = 0, dropped = 0, waiting = 0, walked = 0, slots = 0;
  for (auto& h : hosts) {
    uint32_t memory[SK_MEMINFO_VARS] = {};
    socklen_t length = sizeof memory;
    if (getsockopt(h->host->socket, SOL_SOCKET, SO_MEMINFO, memory, &length) == 0) {
      dropped += memory[SK_MEMINFO_DROPS] - h->dropsReported;
      h->dropsReported = memory[SK_MEMINFO_DROPS];
      waiting += memory[SK_MEMINFO_RMEM_ALLOC];
    }
    walked += h->host->peerCount;
    slots += h->slots;
    in += h->host->totalReceivedPackets;
    out += h->host->totalSentPackets;
    h->host->totalReceivedPackets = h->host->totalSentPackets = 0;
  }
  engine::Log::Info(
      SUBJECT, "loop " + std::to_string(reportAs) + ": " + std::to_string(in) + " datagrams in, " +
                   std::to_string(out) + " out, " + std::to_string(services) + " services, " +
                   std::to_string(flushes) + " posted flushes, " + std::to_string(lateServices) +
                   " host services that read before resending; " + std::to_string(sentInService) +
                   " datagrams sent inside ENet's service; " + std::to_string(dropped) +
                   " dropped by the kernel, " + std::to_string(waiting / 1024) + " KiB waiting; " +
                   std::to_string(batch.Totals().sends - reported.sends) + " sends in " +
                   std::to_string(batch.Totals().calls - reported.calls) + " calls, " +
                   std::to_string(batch.Totals().lost - reported.lost) + " datagrams not taken, " +
                   std::to_string(batch.Totals().refused - reported.refused) + " segmented sends refused; " +
                   std::to_string(walked) + " of " + std::to_string(slots) + " peer slots walked");
  services = flushes = sentInService = lateServices = 0;
  reported = batch.Totals();
}

void EnetTransport::Handle(Host& h, ENetEvent& event) {
  switch (event.type) {
    case ENET_EVENT_TYPE_CONNECT: {
      ENetPeer* peer = event.peer;
      // ENet narrows a peer's window of unacknowledged data whenever its round trips grow. The round
      // trips of a loaded loop grow with its own lateness, so relays would pile up behind narrowed
      // windows, every service would walk the piles, and the loop would fall further behind: a load
      // just under a core spiralled into seconds of delay after a short hold-up. The window stays at its
      // full size instead (the game's sends come at a steady rate; unacknowledged data is capped by the
      // window and by the per-client backlog).
      peer->packetThrottleDeceleration = 0;
      RoomsServer::Link link;
      // The links know their session by id, never by the peer: a dropped peer's slot may serve a new
      // connection before the server has forgotten the old session.
      auto session = std::make_shared<uint64_t>(0);
      link.send = [this, session](const std::vector<uint8_t>& body) { SendTo(*session, body); };
      link.mayReconnect = true;
      link.close = [this, session]() {
        auto it = peers.find(*session);
        if (it == peers.end()) return;  // dropped already
        enet_peer_disconnect_later(it->second.peer, 0);
        ScheduleFlush(*it->second.host);
      };
      char text[64] = "?";
      enet_address_get_host_ip(&peer->address, text, sizeof text);
      std::vector<uint8_t> refusal;
      const uint64_t id = server.Open(std::move(link), text, clock(), &refusal);
      if (id == 0) {
        ENetPacket* packet = enet_packet_create(refusal.data(), refusal.size(), ENET_PACKET_FLAG_RELIABLE);
        if (packet != nullptr && enet_peer_send(peer, 0, packet) != 0) enet_packet_destroy(packet);
        enet_peer_disconnect_later(peer, 0);
        ScheduleFlush(h);
        break;
      }
      *session = id;
      peer->data = reinterpret_cast<void*>(static_cast<uintptr_t>(id));
      peers[id] = PeerState{peer, &h, 0};
      break;
    }
    case ENET_EVENT_TYPE_RECEIVE: {
      const uint64_t id = IdOf(event.peer);
      if (id != 0) {
        if (event.packet->dataLength > server.Config().maxMessage) {
          server.Oversize(id);
        } else {
          server.Receive(id, std::span<const uint8_t>(event.packet->data, event.packet->dataLength), clock());
        }
      }
      enet_packet_destroy(event.packet);
      break;
    }
    case ENET_EVENT_TYPE_DISCONNECT: {
      const uint64_t id = IdOf(event.peer);
      event.peer->data = nullptr;
      if (id != 0) {
        peers.erase(id);
        server.Closed(id);
      }
      break;
    }
    case ENET_EVENT_TYPE_NONE:
      break;
  }
}

// One service takes the waiting datagrams of every host of the loop and hands on their events; everything
// queued meanwhile, to a peer of any of the hosts, leaves with one flush per host at the end. Each call
// of ENet's service or flush walks every peer slot of its host, and a room's members are spread over
// the loop's hosts, so servicing them one by one would flush each host again for the other's sends.
void EnetTransport::Service() {
  if (stopped) return;
  const auto now = std::chrono::steady_clock::now();
  const bool stalled = lastService != std::chrono::steady_clock::time_point{} && now - lastService > STALLED;
  lastService = now;
  ++services;
  uint64_t before = 0;
  for (auto& h : hosts) before += h->host->totalReceivedPackets;
  servicing = true;
  for (auto& h : hosts) ServiceHost(*h, stalled);
  servicing = false;
  for (auto& h : hosts) {
    // ENet's own service sent what was queued before its events were handed on.
    if (h->dirty) {
      h->dirty = false;
      DatagramBatch::Scope scope(batch);
      enet_host_flush(h->host);
    }
  }
  uint64_t after = 0;
  for (auto& h : hosts) after += h->host->totalReceivedPackets;
  busy = pollWhenBusy && after != before;
  if (busy) {
    for (auto& h : hosts) Unwatch(*h);
    ServiceAt(now + MIN_SERVICE_GAP);
  } else {
    for (auto& h : hosts) Watch(*h);
    ServiceAt(now + HOUSEKEEPING);
  }
  if (reportAs >= 0 && now - lastReport >= REPORT_EVERY) Report(now);
}

// A loop that was held up (its last service long ago, or the last one left datagrams in a socket) has
// acknowledgements waiting in its sockets, and ENet looks for resends before it reads: it would resend
// what its clients hold already, which costs the time it lacks and so holds it up further. So then
// resends wait until the waiting datagrams are read, and only then ENet looks for them.
void EnetTransport::ServiceHost(Host& h, bool stalled) {
  const bool readFirst = stalled || h.behind;
  if (!readFirst) {
    h.behind = Read(h, MAX_READS_PER_SERVICE);
    return;
  }
  ++lateServices;
  const enet_uint32 postponedTo = enet_time_get() + POSTPONED;
  ENetPeer* const end = h.host->peers + h.host->peerCount;
  for (ENetPeer* p = h.host->peers; p < end; ++p) {
    if (!enet_list_empty(&p->sentReliableCommands)) p->nextTimeout = postponedTo;
  }
  const bool behind = Read(h, MAX_READS_WHEN_LATE);
  // An acknowledgement read meanwhile set its peer's next time-out from its first unacknowledged
  // command; the others get the same again.
  for (ENetPeer* p = h.host->peers; p < end; ++p) {
    if (p->nextTimeout != postponedTo || enet_list_empty(&p->sentReliableCommands)) continue;
    const auto* first = static_cast<const ENetOutgoingCommand*>(enet_list_front(&p->sentReliableCommands));
    p->nextTimeout = first->sentTime + first->roundTripTimeout;
  }
  h.behind = Read(h, MAX_READS_PER_SERVICE) || behind;
}

// Hands on what ENet's service reads, reading on while its reads come back full, at most `fullReads`
// times; true when it stopped there, with datagrams likely left in the socket.
bool EnetTransport::Read(Host& h, int fullReads) {
  ENetEvent event;
  for (int reads = 0; reads < fullReads;) {
    const uint32_t before = h.host->totalReceivedPackets;
    const uint32_t sentBefore = h.host->totalSentPackets;
    int got = 0;
    FitSlots(h);
    {
      DatagramBatch::Scope scope(batch);
      got = enet_host_service(h.host, &event, 0);
    }
    sentInService += h.host->totalSentPackets - sentBefore;
    // ENet reads at most 256 datagrams per call: a loop that fell behind takes more at once, or the
    // clients' acknowledgements would wait behind the gap and ENet would resend what they acknowledged.
    const bool readFull = h.host->totalReceivedPackets - before >= ENET_READ_LIMIT;
    if (got <= 0) {
      if (!readFull) return false;
      ++reads;
      continue;
    }
    // A connect or disconnect ends ENet's read early; a received packet comes after the whole read.
    const bool readCut = event.type != ENET_EVENT_TYPE_RECEIVE;
    Handle(h, event);
    while (enet_host_check_events(h.host, &event) > 0) Handle(h, event);
    if (!readCut && !readFull) return false;
    if (!readCut) ++reads;
  }
  return true;
}

void EnetTransport::SendTo(uint64_t id, std::span<const uint8_t> body) {
  auto it = peers.find(id);
  if (it == peers.end()) return;
  const size_t size = body.size();
  if (it->second.backlog + size > server.Config().maxBacklog)
    return Drop(id, "dropping a client that does not read");
  if (!budget.MakeRoom(size)) return;
  it = peers.find(id);  // making room may have dropped this very peer
  if (it == peers.end()) return;
  SharedBody shared = Share(body);
  ENetPacket* packet = enet_packet_create(shared->data(), shared->size(),
                                          ENET_PACKET_FLAG_RELIABLE | ENET_PACKET_FLAG_NO_ALLOCATE);
  if (packet == nullptr) return;
  packet->userData = new PacketNote{this, id, size, std::move(shared)};
  packet->freeCallback = &EnetTransport::PacketFreed;
  it->second.backlog += size;
  budget.Take(size);
  ENetPeer* peer = it->second.peer;
  if (peer->roundTripTime < MIN_ROUND_TRIP_MS) peer->roundTripTime = MIN_ROUND_TRIP_MS;
  if (enet_peer_send(peer, 0, packet) != 0) enet_packet_destroy(packet);
  ScheduleFlush(*it->second.host);
}

// ENet frees a reliable packet once the peer has acknowledged all of it, or when the peer is reset.
void EnetTransport::PacketFreed(ENetPacket* packet) {
  auto* note = static_cast<PacketNote*>(packet->userData);
  packet->userData = nullptr;
  if (note == nullptr) return;
  note->transport->Released(note->id, note->bytes);
  delete note;
}

// The server sends one body to each recipient in turn, so the last body is the one to compare with;
// equal bytes are all it takes to share them, whichever buffer they came from.
EnetTransport::SharedBody EnetTransport::Share(std::span<const uint8_t> body) {
  if (!lastBody || !std::equal(body.begin(), body.end(), lastBody->begin(), lastBody->end()))
    lastBody = std::make_shared<const std::vector<uint8_t>>(body.begin(), body.end());
  return lastBody;
}

void EnetTransport::Released(uint64_t id, size_t bytes) {
  budget.Give(bytes);
  auto it = peers.find(id);
  if (it != peers.end()) it->second.backlog -= std::min(bytes, it->second.backlog);
}

void EnetTransport::Drop(uint64_t id, const std::string& why) {
  auto it = peers.find(id);
  if (it == peers.end()) return;
  engine::Log::Info(SUBJECT, why);
  ENetPeer* peer = it->second.peer;
  peers.erase(it);
  peer->data = nullptr;
  DatagramBatch::Scope scope(batch);  // the disconnect flushes the whole host
  enet_peer_disconnect_now(peer, 0);  // frees its queued packets, which gives their bytes back
  // Never tell the server from inside its own call.
  asio::post(io, [this, id]() { server.Closed(id); });
}

// Commands queued outside a service of their host (by a TCP client's message, a tick, another host's
// service) go out with one flush per host once the loop's current work is done.
void EnetTransport::ScheduleFlush(Host& h) {
  h.dirty = true;
  if (servicing || flushPending) return;
  flushPending = true;
  asio::post(io, [this]() {
    flushPending = false;
    if (stopped) return;
    ++flushes;
    for (auto& host : hosts) {
      if (!host->dirty) continue;
      host->dirty = false;
      DatagramBatch::Scope scope(batch);
      enet_host_flush(host->host);
    }
  });
}

}  // namespace rooms_server
