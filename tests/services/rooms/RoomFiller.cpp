/*
 * Keeps many client connections on one io thread and lets the test thread wait for them through
 * two atomic counters, joined and lost. Fill posts the making of the masters to the io thread;
 * each one then connects, sends its hello and its room, and reads replies, while Ping sends to all
 * of them every 400 ms. Sockets, queues and the list of masters are touched on the io thread only,
 * so they need no lock. The destructor posts the closing there too and then joins the thread.
 */
#include "RoomFiller.h"

#include <deque>
#include <future>

#include "engine/net/FrameAssembler.h"

namespace rooms = engine::rooms;

struct RoomFiller::Master : std::enable_shared_from_this<Master> {
  Master(asio::io_context& io, RoomFiller& owner) : socket(io), owner(owner) {}

  void Start(uint16_t port, std::vector<rooms::Message> first) {
    const asio::ip::tcp::endpoint endpoint(asio::ip::make_address("127.0.0.1"), port);
    socket.async_connect(endpoint,
                         [self = shared_from_this(), first = std::move(first)](asio::error_code ec) {
                           if (ec) {
                             ++self->owner.lost;
                             return;
                           }
                           for (const rooms::Message& m : first) self->Send(m);
                           self->Read();
                         });
  }
  void Send(const rooms::Message& m) {
    if (ended) return;
    queue.push_back(std::make_shared<std::vector<uint8_t>>(rooms::EncodeFrame(m)));
    // One write runs at a time, since overlapping async_write calls could mix the bytes of two
    // frames. If a frame was already queued, the handler of the running write goes on to the new
    // one.
    if (queue.size() == 1) Write();
  }
  void Write() {
    auto frame = queue.front();
    asio::async_write(socket, asio::buffer(*frame),
                      [self = shared_from_this(), frame](asio::error_code ec, size_t) {
                        if (ec) return self->End();
                        self->queue.pop_front();
                        if (!self->queue.empty()) self->Write();
                      });
  }
  void Read() {
    socket.async_read_some(asio::buffer(buffer), [self = shared_from_this()](asio::error_code ec, size_t n) {
      if (ec) return self->End();
      self->assembler.Append(std::span<const uint8_t>(self->buffer.data(), n));
      // One read may bring several frames or part of one, so all complete ones are taken before
      // the next read.
      while (auto body = self->assembler.Next()) {
        auto m = rooms::DecodeBody(*body);
        if (m && std::holds_alternative<rooms::Joined>(*m)) ++self->owner.joined;
        if (m && std::holds_alternative<rooms::Kicked>(*m)) return self->End();
      }
      self->Read();
    });
  }
  void End() {
    if (ended) return;
    ended = true;
    ++owner.lost;
    asio::error_code ec;
    socket.close(ec);
  }

  asio::ip::tcp::socket socket;
  RoomFiller& owner;
  rooms::FrameAssembler assembler;
  std::array<uint8_t, 16 * 1024> buffer{};
  std::deque<std::shared_ptr<std::vector<uint8_t>>> queue;
  bool ended = false;
};

RoomFiller::RoomFiller(uint16_t tcpPort, std::string version)
    : work(asio::make_work_guard(io)), pinger(io), port(tcpPort), version(std::move(version)) {
  thread = std::thread([this]() { io.run(); });
  asio::post(io, [this]() { Ping(); });
}

RoomFiller::~RoomFiller() {
  asio::post(io, [this]() {
    pinger.cancel();
    for (auto& m : masters) {
      asio::error_code ec;
      // Set before the close, so that the aborted reads and writes find End already done and count
      // nothing as lost.
      m->ended = true;
      m->socket.close(ec);
    }
    work.reset();
  });
  thread.join();
}

void RoomFiller::Ping() {
  for (auto& m : masters) m->Send(rooms::Ping{1});
  pinger.expires_after(std::chrono::milliseconds(400));
  pinger.async_wait([this](asio::error_code ec) {
    if (!ec) Ping();
  });
}

bool RoomFiller::Fill(int count, const std::function<rooms::RoomProperties(int)>& properties,
                      std::chrono::milliseconds limit) {
  // Counted from the rooms already joined, so Fill can be called again: with 20 joined, a count of
  // 30 waits for 50.
  const int target = joined.load() + count;
  std::promise<void> started;
  // The lambda refers to this call's locals, which holds because the caller waits on `started`
  // until it has run. `properties` is therefore called on the io thread.
  asio::post(io, [&]() {
    for (int i = 0; i < count; ++i) {
      const int n = static_cast<int>(masters.size());
      rooms::CreateRoom create{8, true, true, properties(n), {}, ""};
      for (const auto& [key, value] : create.properties) create.lobbyKeys.push_back(key);
      create.lobbyKeys.push_back("Password");  // the server's own entry
      auto master = std::make_shared<Master>(io, *this);
      master->Start(port, {rooms::Hello{rooms::PROTOCOL_REVISION, version, "filler" + std::to_string(n)},
                           std::move(create)});
      masters.push_back(std::move(master));
    }
    started.set_value();
  });
  started.get_future().wait();
  const auto deadline = std::chrono::steady_clock::now() + limit;
  // A single lost master ends the wait early, even one lost before this call.
  while (joined.load() < target && lost.load() == 0 && std::chrono::steady_clock::now() < deadline) {
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  return joined.load() >= target;
}
