/*
 * Runs a TCP connection on one background thread that executes an asio event loop. Outgoing bodies
 * are posted to that thread, framed, and kept in a queue that is written one frame at a time;
 * incoming bytes go through the assembler and come out as bodies for the link. Connection changes
 * reach the owner as pushed events. One timer serves in turn as connect timeout, 100 ms tick and
 * closing deadline, so arming it for one use ends the previous one. Bodies may be sent before
 * Start, and closing blocks until the thread has ended.
 */
#include "engine/net/TcpRoomsLink.h"

#include <asio.hpp>
#include <deque>
#include <thread>

#include "engine/net/FrameAssembler.h"

namespace engine {

// Lives on the link thread: every member below is touched only there, through posted work.
class TcpRoomsLink::Worker {
 public:
  explicit Worker(TcpRoomsLink& link) : link(link) {}

  void Run(std::string host, uint16_t port) {
    if (thread.joinable()) return;
    // Posted before the thread starts, so run() finds work; it would return at once on an empty
    // loop.
    asio::post(io, [this, host, port]() { Connect(host, port); });
    thread = std::thread([this]() { io.run(); });
  }

  void Post(std::vector<uint8_t> body) {
    asio::post(io, [this, body = std::move(body)]() mutable {
      if (!finished) Enqueue(std::move(body));
    });
  }

  // Lets queued frames go out (for at most a second), then ends the thread.
  void Stop() {
    if (!thread.joinable()) return;
    asio::post(io, [this]() {
      closing = true;
      wantEvents = false;
      // Without a connection there is nothing to drain into, so frames still queued are dropped.
      if (queue.empty() || !connected) return Shutdown();
      timer.cancel();
      timer.expires_after(std::chrono::seconds(1));
      timer.async_wait([this](asio::error_code ec) {
        if (!ec) Shutdown();
      });
    });
    thread.join();
  }

 private:
  void Connect(const std::string& host, uint16_t port) {
    asio::error_code ec;
    asio::ip::tcp::resolver resolver(io);
    auto endpoints = resolver.resolve(host, std::to_string(port), ec);
    if (ec) return Finish(Event::Kind::Failed, "cannot resolve " + host);
    timer.expires_after(link.connectTimeout);
    timer.async_wait([this](asio::error_code e) {
      // A wait that had already expired when cancel() came still arrives without an error, hence
      // the check of connected.
      if (!e && !connected) Finish(Event::Kind::Failed, "connect timed out");
    });
    asio::async_connect(socket, endpoints, [this](asio::error_code e, const asio::ip::tcp::endpoint&) {
      if (finished) return;
      if (e) return Finish(Event::Kind::Failed, "cannot connect: " + e.message());
      asio::error_code ignored;
      socket.set_option(asio::ip::tcp::no_delay(true), ignored);
      connected = true;
      timer.cancel();
      link.Heard();
      link.Push({Event::Kind::Connected, {}, {}});
      if (!queue.empty()) Write();
      Read();
      Tick();
    });
  }

  void Read() {
    socket.async_read_some(asio::buffer(readBuffer), [this](asio::error_code ec, size_t n) {
      if (finished) return;
      if (ec)
        return Finish(Event::Kind::Closed, ec == asio::error::eof ? "closed by server" : "connection lost");
      // One read may hold part of a frame or several, so every completed body is delivered before
      // the next read.
      if (assembler.Append(std::span<const uint8_t>(readBuffer.data(), n))) {
        while (auto body = assembler.Next()) link.Received(*body);
      }
      if (assembler.IsBroken()) return Finish(Event::Kind::Closed, "bad frame from server");
      Read();
    });
  }

  void Enqueue(std::vector<uint8_t> body) {
    auto frame = std::make_shared<std::vector<uint8_t>>(rooms::FrameOf(body));
    queue.push_back(std::move(frame));
    // The frame being written stays at the front until it is done, so size 1 means no write is
    // running. A second frame makes the size 2 and waits for Write's handler; overlapping
    // async_write calls would mix their bytes.
    if (queue.size() == 1 && connected) Write();
  }

  void Write() {
    auto frame = queue.front();
    asio::async_write(socket, asio::buffer(*frame), [this, frame](asio::error_code ec, size_t) {
      if (finished) return;
      if (ec) return Finish(Event::Kind::Closed, "connection lost");
      queue.pop_front();
      if (!queue.empty()) return Write();
      if (closing) Shutdown();
    });
  }

  void Tick() {
    timer.expires_after(std::chrono::milliseconds(100));
    timer.async_wait([this](asio::error_code ec) {
      // Once closing, the timer belongs to Stop's deadline and must not be armed again here.
      if (ec || finished || closing) return;
      const auto now = Clock::now();
      if (link.Silent(now)) return Finish(Event::Kind::Closed, "connection timed out");
      if (link.PingDue(now)) Enqueue(link.PingBody());
      Tick();
    });
  }

  // Only the first call counts: closing the socket aborts the pending operations, and their
  // handlers then return on finished.
  void Finish(Event::Kind kind, std::string reason) {
    if (finished) return;
    finished = true;
    asio::error_code ec;
    socket.close(ec);
    timer.cancel();
    if (wantEvents) link.Push({kind, std::move(reason), {}});
  }

  void Shutdown() {
    finished = true;
    asio::error_code ec;
    socket.shutdown(asio::ip::tcp::socket::shutdown_both, ec);
    socket.close(ec);
    timer.cancel();
    // Makes run() return even with aborted handlers still waiting, which lets Stop's join
    // complete.
    io.stop();
  }

  TcpRoomsLink& link;
  asio::io_context io{1};
  asio::ip::tcp::socket socket{io};
  asio::steady_timer timer{io};
  std::thread thread;
  rooms::FrameAssembler assembler;
  std::array<uint8_t, 16 * 1024> readBuffer{};
  std::deque<std::shared_ptr<std::vector<uint8_t>>> queue;
  bool connected = false;
  bool closing = false;
  bool finished = false;
  bool wantEvents = true;  // false once the owner closed the link
};

// Made at once, so that frames sent before Start wait in its queue.
TcpRoomsLink::TcpRoomsLink() : worker(std::make_unique<Worker>(*this)) {}

// The thread uses this object through a reference, so it has to be joined before any member goes.
TcpRoomsLink::~TcpRoomsLink() {
  Close();
}

void TcpRoomsLink::Start(const std::string& host, uint16_t port) {
  worker->Run(host, port);
}

void TcpRoomsLink::SendBody(std::vector<uint8_t> body) {
  worker->Post(std::move(body));
}

void TcpRoomsLink::Close() {
  worker->Stop();
}

}  // namespace engine
