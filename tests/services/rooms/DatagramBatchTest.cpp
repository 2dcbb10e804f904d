#include <enet/enet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstdint>
#include <string>
#include <vector>

#include "services/rooms/DatagramBatch.h"

using rooms_server::DatagramBatch;

namespace {

// A UDP socket bound to a free loopback port.
struct Socket {
  Socket() {
    fd = ::socket(AF_INET, SOCK_DGRAM, 0);
    sockaddr_in sin{};
    sin.sin_family = AF_INET;
    sin.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof sin;
    ::bind(fd, reinterpret_cast<sockaddr*>(&sin), sizeof sin);
    ::getsockname(fd, reinterpret_cast<sockaddr*>(&sin), &length);
    address.host = sin.sin_addr.s_addr;
    address.port = ntohs(sin.sin_port);
    const int buffer = 4 * 1024 * 1024;
    ::setsockopt(fd, SOL_SOCKET, SO_RCVBUF, &buffer, sizeof buffer);
  }
  ~Socket() { ::close(fd); }
  Socket(const Socket&) = delete;
  Socket& operator=(const Socket&) = delete;

  // Every datagram waiting now (or within `waitMs` of the first look), whole.
  std::vector<std::vector<uint8_t>> Drain(int waitMs = 200) const {
    std::vector<std::vector<uint8_t>> got;
    pollfd p{fd, POLLIN, 0};
    while (::poll(&p, 1, got.empty() ? waitMs : 20) > 0) {
      std::vector<uint8_t> bytes(70000);
      const ssize_t n = ::recv(fd, bytes.data(), bytes.size(), MSG_DONTWAIT);
      if (n < 0) break;
      bytes.resize(static_cast<size_t>(n));
      got.push_back(std::move(bytes));
    }
    return got;
  }

  int fd = -1;
  ENetAddress address{};
};

// Datagram `index` of a test: its length, and bytes that say which datagram and which byte it is.
std::vector<uint8_t> Body(size_t index, size_t length) {
  std::vector<uint8_t> bytes(length);
  for (size_t i = 0; i < length; ++i) bytes[i] = static_cast<uint8_t>(index * 31 + i * 7);
  return bytes;
}

// Sends one datagram the way ENet does: in parts, through ENet's send.
int EnetSend(const Socket& from, const Socket& to, const std::vector<uint8_t>& bytes) {
  const size_t half = bytes.size() / 2;
  ENetBuffer parts[2] = {{const_cast<uint8_t*>(bytes.data()), half},
                         {const_cast<uint8_t*>(bytes.data()) + half, bytes.size() - half}};
  return enet_socket_send(from.fd, &to.address, parts, 2);
}

}  // namespace

// Whatever the run of lengths and addresses, each receiver gets exactly its own datagrams, whole and in the
// order they were sent, and the batch joins them into the fewest sends the kernel can cut back apart.
TEST(DatagramBatch, EachAddressGetsItsDatagramsWholeAndInOrderInTheFewestSends) {
  struct Datagram {
    int to;
    size_t length;
  };
  const auto Fragments = [](int to, int count, size_t full, size_t last) {
    std::vector<Datagram> d(static_cast<size_t>(count - 1), Datagram{to, full});
    d.push_back({to, last});
    return d;
  };
  const auto Join = [](std::vector<std::vector<Datagram>> parts) {
    std::vector<Datagram> all;
    for (auto& p : parts) all.insert(all.end(), p.begin(), p.end());
    return all;
  };
  const struct Case {
    std::string name;
    std::vector<Datagram> datagrams;
    uint64_t sends;
  } cases[] = {
      {"one datagram", {{0, 300}}, 1},
      {"a packet's fragments, the last shorter", Fragments(0, 4, 1400, 300), 1},
      {"the fragments of one packet to each of three, one pass per fragment",
       {{0, 1400}, {1, 1400}, {2, 1400}, {0, 1400}, {1, 1400}, {2, 1400}, {0, 200}, {1, 200}, {2, 200}},
       3},
      {"a short datagram ends a run", {{0, 1400}, {0, 300}, {0, 1400}, {0, 1400}}, 2},
      {"a longer datagram starts a new run", {{0, 300}, {0, 1400}, {0, 1400}}, 2},
      {"equal lengths after a short one", {{0, 300}, {0, 300}, {0, 300}}, 1},
      {"more than the kernel joins in one send", Fragments(1, 70, 500, 500), 2},
      {"more bytes than one send carries", Fragments(2, 50, 1400, 1400), 2},
      {"an empty datagram", {{0, 0}, {0, 100}, {1, 0}}, 3},
      {"three addresses, mixed",
       Join({Fragments(0, 3, 1200, 1200), {{1, 40}}, Fragments(2, 2, 900, 10), {{1, 40}, {0, 1200}}}), 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    DatagramBatch::SetSegmenting(true);
    Socket from, to[3];
    std::vector<std::vector<uint8_t>> expected[3];
    DatagramBatch batch;
    {
      DatagramBatch::Scope scope(batch);
      for (size_t i = 0; i < c.datagrams.size(); ++i) {
        const auto& d = c.datagrams[i];
        expected[d.to].push_back(Body(i, d.length));
        EXPECT_EQ(EnetSend(from, to[d.to], expected[d.to].back()), static_cast<int>(d.length));
      }
      // Nothing has left before the batch closes.
      for (const Socket& s : to) EXPECT_TRUE(s.Drain(0).empty());
    }
    for (int i = 0; i < 3; ++i) EXPECT_EQ(to[i].Drain(expected[i].empty() ? 0 : 200), expected[i]) << i;
    EXPECT_EQ(batch.Totals().datagrams, c.datagrams.size());
    EXPECT_EQ(batch.Totals().sends, c.sends);
    EXPECT_EQ(batch.Totals().lost, 0u);
    EXPECT_TRUE(DatagramBatch::Segmenting());
  }
}

// Outside an open batch ENet's send goes out at once; a batch opened inside another leaves the outer one
// gathering, and a batch that sent stays open for more.
TEST(DatagramBatch, SendsAtOnceOutsideABatchAndBatchesDoNotNest) {
  Socket from, to;
  const auto a = Body(1, 100), b = Body(2, 200), c = Body(3, 300);
  EXPECT_EQ(EnetSend(from, to, a), 100);
  EXPECT_EQ(to.Drain(), std::vector<std::vector<uint8_t>>{a});

  DatagramBatch outer, inner;
  {
    DatagramBatch::Scope first(outer);
    {
      DatagramBatch::Scope second(inner);
      EnetSend(from, to, b);
    }
    EXPECT_TRUE(to.Drain(0).empty());
    outer.Send();
    EXPECT_EQ(to.Drain(), std::vector<std::vector<uint8_t>>{b});
    EnetSend(from, to, c);
    EXPECT_TRUE(to.Drain(0).empty());
  }
  EXPECT_EQ(to.Drain(), std::vector<std::vector<uint8_t>>{c});
  EXPECT_EQ(outer.Totals().datagrams, 2u);
  EXPECT_EQ(inner.Totals().datagrams, 0u);
}

// A send the kernel will not segment (here: from a socket that sends without UDP checksums) goes again
// one datagram at a time; sends from other sockets in the same batch are still joined.
TEST(DatagramBatch, ASendTheKernelRefusesToSegmentGoesAgainOneDatagramAtATime) {
  DatagramBatch::SetSegmenting(true);
  Socket refusing, plain, to, other;
  const int one = 1;
  ASSERT_EQ(::setsockopt(refusing.fd, SOL_SOCKET, SO_NO_CHECK, &one, sizeof one), 0);
  std::vector<std::vector<uint8_t>> expected, expectedOther;
  DatagramBatch batch;
  {
    DatagramBatch::Scope scope(batch);
    for (size_t i = 0; i < 5; ++i) {
      expected.push_back(Body(i, i < 4 ? 1000 : 10));
      EnetSend(refusing, to, expected.back());
      expectedOther.push_back(Body(10 + i, i < 4 ? 1000 : 10));
      EnetSend(plain, other, expectedOther.back());
    }
  }
  EXPECT_EQ(to.Drain(), expected);
  EXPECT_EQ(other.Drain(), expectedOther);
  EXPECT_TRUE(DatagramBatch::Segmenting());
  EXPECT_EQ(batch.Totals().refused, 1u);
  EXPECT_EQ(batch.Totals().sends, 5u + 1u);
  EXPECT_EQ(batch.Totals().lost, 0u);
}

// Each datagram leaves from the socket ENet sent it on, whichever sockets share the batch.
TEST(DatagramBatch, EachDatagramLeavesFromItsOwnSocket) {
  DatagramBatch::SetSegmenting(true);
  Socket first, second, to;
  std::vector<std::pair<uint16_t, std::vector<uint8_t>>> sent;
  DatagramBatch batch;
  {
    DatagramBatch::Scope scope(batch);
    for (size_t i = 0; i < 6; ++i) {
      const Socket& from = i % 2 == 0 ? first : second;
      sent.emplace_back(from.address.port, Body(i, 500));
      EnetSend(from, to, sent.back().second);
    }
  }
  std::vector<std::pair<uint16_t, std::vector<uint8_t>>> got;
  pollfd p{to.fd, POLLIN, 0};
  while (::poll(&p, 1, got.empty() ? 200 : 20) > 0) {
    std::vector<uint8_t> bytes(2000);
    sockaddr_in source{};
    socklen_t length = sizeof source;
    const ssize_t n = ::recvfrom(to.fd, bytes.data(), bytes.size(), MSG_DONTWAIT,
                                 reinterpret_cast<sockaddr*>(&source), &length);
    if (n < 0) break;
    bytes.resize(static_cast<size_t>(n));
    got.emplace_back(ntohs(source.sin_port), std::move(bytes));
  }
  // Per sending socket in order; the two sockets' sends are not ordered between them.
  auto from = [](const auto& all, uint16_t port) {
    std::vector<std::vector<uint8_t>> out;
    for (const auto& [p, b] : all)
      if (p == port) out.push_back(b);
    return out;
  };
  EXPECT_EQ(got.size(), sent.size());
  EXPECT_EQ(from(got, first.address.port), from(sent, first.address.port));
  EXPECT_EQ(from(got, second.address.port), from(sent, second.address.port));
  EXPECT_EQ(batch.Totals().sends, 2u);
  EXPECT_EQ(batch.Totals().calls, 2u);  // one sendmmsg per socket
}

// The kernel this runs on cuts a segmented send back into its datagrams, so the server joins them.
TEST(DatagramBatch, TheKernelHereCutsSegmentedSendsBackIntoTheirDatagrams) {
  EXPECT_TRUE(DatagramBatch::KernelCutsSegments());
}

// ENet's own sends, from inside its library, come to the batch: a client and a host connect while the
// host's services run inside batches.
TEST(DatagramBatch, TakesEnetsOwnSendsFromInsideItsLibrary) {
  ASSERT_EQ(enet_initialize(), 0);
  ENetAddress any{};
  any.host = htonl(INADDR_LOOPBACK);
  any.port = 0;
  ENetHost* server = enet_host_create(&any, 4, 1, 0, 0);
  ENetHost* client = enet_host_create(nullptr, 1, 1, 0, 0);
  ASSERT_NE(server, nullptr);
  ASSERT_NE(client, nullptr);
  ENetAddress bound{};
  enet_socket_get_address(server->socket, &bound);
  bound.host = htonl(INADDR_LOOPBACK);
  ENetPeer* peer = enet_host_connect(client, &bound, 1, 0);
  ASSERT_NE(peer, nullptr);
  DatagramBatch batch;
  bool serverSaw = false, clientSaw = false;
  for (int i = 0; i < 200 && !(serverSaw && clientSaw); ++i) {
    ENetEvent event;
    {
      DatagramBatch::Scope scope(batch);
      while (enet_host_service(server, &event, 0) > 0) serverSaw |= event.type == ENET_EVENT_TYPE_CONNECT;
    }
    while (enet_host_service(client, &event, 5) > 0) clientSaw |= event.type == ENET_EVENT_TYPE_CONNECT;
  }
  EXPECT_TRUE(serverSaw);
  EXPECT_TRUE(clientSaw);
  EXPECT_GT(batch.Totals().datagrams, 0u);  // ENet's library called the server's send
  enet_host_destroy(client);
  enet_host_destroy(server);
  enet_deinitialize();
}
