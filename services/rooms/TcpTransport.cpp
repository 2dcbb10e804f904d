#include "services/rooms/TcpTransport.h"

#include <deque>
#include <memory>

#include "engine/core/Log.h"
#include "engine/net/FrameAssembler.h"

namespace rooms_server {

namespace {
constexpr const char* SUBJECT = "RoomsTcp";
// A client that does not read what it is sent is dropped once this much waits for it.
constexpr size_t MAX_BACKLOG = 16 * 1024 * 1024;
}  // namespace

class TcpTransport::Connection : public std::enable_shared_from_this<Connection> {
 public:
  Connection(asio::ip::tcp::socket socket, RoomsServer& server, Clock& clock)
      : socket(std::move(socket)), server(server), clock(clock), assembler(server.Config().maxMessage) {}

  void Start() {
    asio::error_code ec;
    socket.set_option(asio::ip::tcp::no_delay(true), ec);
    std::weak_ptr<Connection> weak = shared_from_this();
    RoomsServer::Link link;
    link.send = [weak](const std::vector<uint8_t>& body) {
      if (auto self = weak.lock()) self->Send(body);
    };
    link.close = [weak]() {
      if (auto self = weak.lock()) self->CloseAfterWrites();
    };
    id = server.Open(std::move(link), clock());
    if (id == 0) {
      Log("server full");
      socket.close(ec);
      return;
    }
    Read();
  }

 private:
  void Log(const std::string& what) { engine::Log::Debug(SUBJECT, what); }

  // One read is pending at any time. After a kick the data still arriving is read and thrown away, so
  // that closing does not reset the connection and lose the kick message on the way out.
  void Read() {
    reading = true;
    auto self = shared_from_this();
    socket.async_read_some(asio::buffer(readBuffer), [self](asio::error_code ec, size_t n) {
      self->reading = false;
      if (ec || self->done) return self->Finish();
      if (!self->closing) self->Take(n);
      self->Read();
    });
  }

  void Take(size_t n) {
    if (!assembler.Append(std::span<const uint8_t>(readBuffer.data(), n))) return server.Oversize(id);
    while (!closing) {
      std::optional<std::vector<uint8_t>> body = assembler.Next();
      if (!body) break;
      server.Receive(id, *body, clock());
    }
    if (assembler.IsBroken()) server.Oversize(id);
  }

  void Send(const std::vector<uint8_t>& body) {
    if (done || closing) return;
    if (backlog + body.size() > MAX_BACKLOG) {
      Log("dropping a client that does not read");
      closing = true;
      asio::post(socket.get_executor(), [self = shared_from_this()]() { self->Finish(); });
      return;
    }
    auto frame = std::make_shared<std::vector<uint8_t>>(engine::rooms::FrameOf(body));
    backlog += frame->size();
    queue.push_back(std::move(frame));
    if (queue.size() == 1) Write();
  }

  void Write() {
    auto self = shared_from_this();
    auto frame = queue.front();  // kept alive by the handler even if the queue is cleared
    asio::async_write(socket, asio::buffer(*frame), [self, frame](asio::error_code ec, size_t) {
      if (ec || self->done) return self->Finish();
      self->backlog -= self->queue.front()->size();
      self->queue.pop_front();
      if (!self->queue.empty()) return self->Write();
      if (self->closing) self->Linger();
    });
  }

  void CloseAfterWrites() {
    if (done) return;
    closing = true;
    // Never tell the server it closed from inside its own call.
    if (queue.empty()) asio::post(socket.get_executor(), [self = shared_from_this()]() { self->Linger(); });
  }

  // Everything is sent: half-close, and give the peer a moment to see it before the socket goes.
  void Linger() {
    if (done || lingering) return;
    lingering = true;
    asio::error_code ec;
    socket.shutdown(asio::ip::tcp::socket::shutdown_send, ec);
    server.Closed(id);
    lingerTimer.expires_after(std::chrono::seconds(1));
    lingerTimer.async_wait([self = shared_from_this()](asio::error_code e) {
      if (!e) self->Finish();
    });
    if (!reading) Read();
  }

  void Finish() {
    if (done) return;
    done = true;
    asio::error_code ec;
    socket.shutdown(asio::ip::tcp::socket::shutdown_both, ec);
    socket.close(ec);
    lingerTimer.cancel();
    queue.clear();
    server.Closed(id);  // a no-op when lingering already told it
  }

  asio::ip::tcp::socket socket;
  RoomsServer& server;
  Clock& clock;
  engine::rooms::FrameAssembler assembler;
  std::array<uint8_t, 16 * 1024> readBuffer{};
  std::deque<std::shared_ptr<std::vector<uint8_t>>> queue;
  size_t backlog = 0;
  uint64_t id = 0;
  asio::steady_timer lingerTimer{socket.get_executor()};
  bool reading = false;
  bool lingering = false;
  bool closing = false;
  bool done = false;
};

TcpTransport::TcpTransport(asio::io_context& io, RoomsServer& server, Clock clock)
    : io(io), server(server), clock(std::move(clock)), acceptor(io), retry(io) {}

bool TcpTransport::Listen(const std::string& host, uint16_t port) {
  asio::error_code ec;
  const asio::ip::address address = asio::ip::make_address(host, ec);
  if (ec) {
    engine::Log::Error(SUBJECT, "bad address " + host);
    return false;
  }
  const asio::ip::tcp::endpoint endpoint(address, port);
  acceptor.open(endpoint.protocol(), ec);
  if (!ec) acceptor.set_option(asio::ip::tcp::acceptor::reuse_address(true), ec);
  if (!ec) acceptor.bind(endpoint, ec);
  if (!ec) acceptor.listen(asio::socket_base::max_listen_connections, ec);
  if (ec) {
    engine::Log::Error(SUBJECT,
                       "cannot listen on " + host + ":" + std::to_string(port) + ": " + ec.message());
    return false;
  }
  Accept();
  return true;
}

uint16_t TcpTransport::Port() const {
  asio::error_code ec;
  return acceptor.local_endpoint(ec).port();
}

void TcpTransport::Stop() {
  asio::error_code ec;
  acceptor.close(ec);
  retry.cancel();
}

void TcpTransport::Accept() {
  acceptor.async_accept([this](asio::error_code ec, asio::ip::tcp::socket socket) {
    if (ec == asio::error::operation_aborted) return;
    if (!ec) {
      std::make_shared<Connection>(std::move(socket), server, clock)->Start();
      return Accept();
    }
    // Out of descriptors or the like: back off instead of spinning on the same error.
    engine::Log::Warning(SUBJECT, "accept failed: " + ec.message());
    retry.expires_after(std::chrono::milliseconds(100));
    retry.async_wait([this](asio::error_code e) {
      if (!e) Accept();
    });
  });
}

}  // namespace rooms_server
