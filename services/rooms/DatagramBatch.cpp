#include "services/rooms/DatagramBatch.h"

#include <dlfcn.h>
#include <enet/enet.h>
#include <netinet/udp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstddef>
#include <cstring>

namespace rooms_server {

namespace {
thread_local DatagramBatch* openBatch = nullptr;

std::atomic<int> segmenting{-1};  // -1: not probed yet

using SendFunction = int (*)(ENetSocket, const ENetAddress*, const ENetBuffer*, size_t);

// ENet's own send, found past this file's definition.
SendFunction EnetSend() {
  static const SendFunction next = reinterpret_cast<SendFunction>(dlsym(RTLD_NEXT, "enet_socket_send"));
  return next;
}

bool SameAddress(const sockaddr_in& a, const sockaddr_in& b) {
  return a.sin_addr.s_addr == b.sin_addr.s_addr && a.sin_port == b.sin_port;
}

// What the kernel says when it will not segment one send: to a route whose MTU is below the segment
// (or that learnt a lower path MTU), through IPsec, from a socket without UDP checksums. It may also mean
// something else, but the datagrams sent one by one meet the same error then.
bool RefusesSegments(int error) {
  return error == EIO || error == EINVAL || error == EOPNOTSUPP || error == ENOPROTOOPT || error == EMSGSIZE;
}

ssize_t SendOne(int socket, const msghdr& message) {
  ssize_t sent = 0;
  do {
    sent = ::sendmsg(socket, &message, MSG_NOSIGNAL);
  } while (sent < 0 && errno == EINTR);
  return sent;
}
}  // namespace

DatagramBatch::Scope::Scope(DatagramBatch& batch) {
  if (openBatch != nullptr) return;
  openBatch = &batch;
  opened = &batch;
}

DatagramBatch::Scope::~Scope() {
  if (opened == nullptr) return;
  openBatch = nullptr;
  opened->Send();
}

// A two-datagram send to a socket of our own on loopback must come out as those two. A kernel older than
// segmentation offload ignores the option and would send one large datagram, which ENet on the other side
// would take for one datagram.
bool DatagramBatch::KernelCutsSegments() {
  const int from = ::socket(AF_INET, SOCK_DGRAM, 0);
  const int to = ::socket(AF_INET, SOCK_DGRAM, 0);
  bool works = false;
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t length = sizeof address;
  if (from >= 0 && to >= 0 && ::bind(to, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0 &&
      ::getsockname(to, reinterpret_cast<sockaddr*>(&address), &length) == 0) {
    uint8_t bytes[150] = {};
    iovec part{bytes, sizeof bytes};
    alignas(cmsghdr) uint8_t control[CMSG_SPACE(sizeof(uint16_t))] = {};
    msghdr message{};
    message.msg_name = &address;
    message.msg_namelen = sizeof address;
    message.msg_iov = &part;
    message.msg_iovlen = 1;
    message.msg_control = control;
    message.msg_controllen = sizeof control;
    cmsghdr* c = CMSG_FIRSTHDR(&message);
    c->cmsg_level = SOL_UDP;
    c->cmsg_type = UDP_SEGMENT;
    c->cmsg_len = CMSG_LEN(sizeof(uint16_t));
    const uint16_t segment = 100;
    std::memcpy(CMSG_DATA(c), &segment, sizeof segment);
    if (::sendmsg(from, &message, 0) == static_cast<ssize_t>(sizeof bytes)) {
      uint8_t got[200];
      pollfd p{to, POLLIN, 0};
      const bool first = ::poll(&p, 1, 1000) > 0 && ::recv(to, got, sizeof got, MSG_DONTWAIT) == 100;
      works = first && ::poll(&p, 1, 1000) > 0 && ::recv(to, got, sizeof got, MSG_DONTWAIT) == 50;
    }
  }
  if (from >= 0) ::close(from);
  if (to >= 0) ::close(to);
  return works;
}

bool DatagramBatch::Segmenting() {
  int on = segmenting.load(std::memory_order_relaxed);
  if (on < 0) {
    on = KernelCutsSegments() ? 1 : 0;
    segmenting.store(on, std::memory_order_relaxed);
  }
  return on == 1;
}

void DatagramBatch::SetSegmenting(bool on) {
  segmenting.store(on ? 1 : 0, std::memory_order_relaxed);
}

bool DatagramBatch::Take(int socket, const sockaddr_in& to, const iovec* parts, size_t count, size_t& taken) {
  if (openBatch == nullptr) return false;
  openBatch->Add(socket, to, parts, count, taken);
  return true;
}

void DatagramBatch::Add(int socket, const sockaddr_in& to, const iovec* parts, size_t count, size_t& taken) {
  const size_t offset = bytes.size();
  taken = 0;
  for (size_t i = 0; i < count; ++i) taken += parts[i].iov_len;
  bytes.resize(offset + taken);
  size_t at = offset;
  for (size_t i = 0; i < count; ++i) {
    if (parts[i].iov_len != 0) std::memcpy(bytes.data() + at, parts[i].iov_base, parts[i].iov_len);
    at += parts[i].iov_len;
  }
  held.push_back(Datagram{socket, to, offset, taken});
  ++counts.datagrams;
}

void DatagramBatch::Send() {
  if (held.empty()) return;
  // Each datagram is linked to the next one to its address (socket and destination) in the order ENet
  // sent them; the chains are then sent one after another, a socket's chains in one go.
  const uint32_t n = static_cast<uint32_t>(held.size());
  constexpr uint32_t NONE = UINT32_MAX;
  next.assign(n, NONE);
  size_t slots = 16;
  while (slots < 2 * size_t{n}) slots *= 2;
  table.assign(slots, Slot{NONE, NONE});
  for (uint32_t i = 0; i < n; ++i) {
    const Datagram& d = held[i];
    const uint64_t key =
        (uint64_t{d.to.sin_addr.s_addr} << 16 | d.to.sin_port) ^ (uint64_t(uint32_t(d.socket)) << 48);
    size_t at = (key * 0x9E3779B97F4A7C15ull) >> 40 & (slots - 1);
    while (table[at].last != NONE) {
      const Datagram& other = held[table[at].last];
      if (other.socket == d.socket && SameAddress(other.to, d.to)) break;
      at = (at + 1) & (slots - 1);
    }
    if (table[at].last == NONE) {
      table[at].first = i;
    } else {
      next[table[at].last] = i;
    }
    table[at].last = i;
  }
  // Chains in the order of their first datagram, grouped by socket.
  order.clear();
  heads.clear();
  for (const Slot& slot : table) {
    if (slot.first != NONE) heads.push_back(slot.first);
  }
  std::sort(heads.begin(), heads.end(), [this](uint32_t a, uint32_t b) {
    return held[a].socket != held[b].socket ? held[a].socket < held[b].socket : a < b;
  });
  for (uint32_t head : heads) {
    for (uint32_t i = head; i != NONE; i = next[i]) order.push_back(i);
  }
  for (size_t first = 0; first < order.size();) {
    size_t end = first + 1;
    while (end < order.size() && held[order[end]].socket == held[order[first]].socket) ++end;
    SendSocket(first, end);
    first = end;
  }
  held.clear();
  bytes.clear();
}

// One message per run of datagrams to one address in which all but the last have the same length and
// the last is no longer: the kernel cuts such a message back into exactly those datagrams.
void DatagramBatch::SendSocket(size_t first, size_t end) {
  const int socket = held[order[first]].socket;
  const bool segments = Segmenting();
  messages.clear();
  for (size_t i = first; i < end;) {
    const Datagram& start = held[order[i]];
    size_t count = 1;
    size_t total = start.length;
    if (segments) {
      while (i + count < end && count < MAX_SEGMENTS) {
        const Datagram& previous = held[order[i + count - 1]];
        const Datagram& following = held[order[i + count]];
        if (!SameAddress(following.to, start.to) || previous.length != start.length ||
            following.length > start.length || following.length == 0 ||
            total + following.length > MAX_SEND_BYTES)
          break;
        total += following.length;
        ++count;
      }
    }
    messages.push_back(Message{i, count, static_cast<uint16_t>(start.length)});
    i += count;
  }

  parts.resize(end - first);
  headers.resize(messages.size());
  constexpr size_t CONTROL = CMSG_SPACE(sizeof(uint16_t));
  controls.assign(messages.size() * CONTROL, 0);
  for (size_t m = 0; m < messages.size(); ++m) {
    const Message& message = messages[m];
    for (size_t k = 0; k < message.count; ++k) {
      const Datagram& d = held[order[message.first + k]];
      parts[message.first - first + k] = iovec{bytes.data() + d.offset, d.length};
    }
    msghdr& h = headers[m].msg_hdr;
    h = msghdr{};
    h.msg_name = &held[order[message.first]].to;
    h.msg_namelen = sizeof(sockaddr_in);
    h.msg_iov = &parts[message.first - first];
    h.msg_iovlen = message.count;
    if (message.count > 1) {
      h.msg_control = controls.data() + m * CONTROL;
      h.msg_controllen = CONTROL;
      cmsghdr* c = CMSG_FIRSTHDR(&h);
      c->cmsg_level = SOL_UDP;
      c->cmsg_type = UDP_SEGMENT;
      c->cmsg_len = CMSG_LEN(sizeof(uint16_t));
      std::memcpy(CMSG_DATA(c), &message.segment, sizeof message.segment);
    }
  }

  for (size_t m = 0; m < messages.size();) {
    ++counts.calls;
    const int sent =
        ::sendmmsg(socket, &headers[m], static_cast<unsigned>(messages.size() - m), MSG_NOSIGNAL);
    if (sent > 0) {
      counts.sends += static_cast<uint64_t>(sent);
      m += static_cast<size_t>(sent);
      continue;
    }
    if (errno == EINTR) continue;
    const Message& failed = messages[m];
    if (failed.count > 1 && RefusesSegments(errno)) {
      // This one address's run goes again one datagram per message, as without offload; the others keep
      // it (a refusal for one client's route says nothing about the rest).
      ++counts.refused;
      for (size_t k = 0; k < failed.count; ++k) {
        msghdr one{};
        one.msg_name = headers[m].msg_hdr.msg_name;
        one.msg_namelen = sizeof(sockaddr_in);
        one.msg_iov = &parts[failed.first - first + k];
        one.msg_iovlen = 1;
        ++counts.calls;
        if (SendOne(socket, one) >= 0) {
          ++counts.sends;
        } else {
          ++counts.lost;
        }
      }
    } else {
      // A full socket buffer loses the datagram as a network would; ENet resends what was reliable.
      counts.lost += failed.count;
    }
    ++m;
  }
}

}  // namespace rooms_server

// ENet's send, taken over (see the header), with the same contract as ENet's own. On Unix an ENetBuffer
// is laid out as an iovec, which ENet's own send relies on too.
extern "C" int enet_socket_send(ENetSocket socket, const ENetAddress* address, const ENetBuffer* buffers,
                                size_t bufferCount) {
  static_assert(sizeof(ENetBuffer) == sizeof(iovec) &&
                offsetof(ENetBuffer, data) == offsetof(iovec, iov_base) &&
                offsetof(ENetBuffer, dataLength) == offsetof(iovec, iov_len));
  if (address != nullptr) {
    sockaddr_in to{};
    to.sin_family = AF_INET;
    to.sin_port = htons(address->port);
    to.sin_addr.s_addr = address->host;
    size_t taken = 0;
    if (rooms_server::DatagramBatch::Take(socket, to, reinterpret_cast<const iovec*>(buffers), bufferCount,
                                          taken))
      return static_cast<int>(taken);
  }
  if (const auto send = rooms_server::EnetSend()) return send(socket, address, buffers, bufferCount);
  return -1;
}
