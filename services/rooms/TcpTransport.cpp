#include "services/rooms/TcpTransport.h"

#include <unistd.h>

#include <algorithm>
#include <memory>

#include "engine/core/Log.h"
#include "engine/net/FrameAssembler.h"

namespace rooms_server {

namespace {
constexpr const char* SUBJECT = "RoomsTcp";
}  // namespace

class TcpTransport::Connection : public std::enable_shared_from_this<Connection> {
 public:
  Connection(asio::ip::tcp::socket socket, TcpTransport& owner)
      : socket(std::move(socket)),
        owner(owner),
        server(owner.server),
        clock(owner.clock),
        assembler(server.Config().maxMessage) {
    owner.live.insert(this);
  }
  ~Connection() {
    owner.budget.Give(backlog);
    owner.live.erase(this);
  }

  size_t Backlog() const { return backlog; }

  // Lets go of what waits for a client that does not read, at once; the socket goes a moment later.
  void Drop(const std::string& why) {
    if (done || dropped) return;
    engine::Log::Info(SUBJECT, why);
    dropped = true;
    closing = true;
    owner.budget.Give(backlog);
    backlog = 0;
    pending.clear();  // a write under way keeps its own bytes
    asio::post(socket.get_executor(), [self = shared_from_this()]() { self->Finish(); });
  }

  RoomsServer::Link MakeLink() {
    std::weak_ptr<Connection> weak = shared_from_this();
    RoomsServer::Link link;
    link.send = [weak](const std::vector<uint8_t>& body) {
      if (auto self = weak.lock()) self->Send(body);
    };
    link.close = [weak]() {
      if (auto self = weak.lock()) self->CloseAfterWrites();
    };
    return link;
  }
  RoomsServer::MoveTo MakeMove() {
    std::weak_ptr<Connection> weak = shared_from_this();
    return [weak](int loop) {
      auto self = weak.lock();
      return self && self->MoveTo(loop);
    };
  }

  void Start() {
    asio::error_code ec;
    socket.set_option(asio::ip::tcp::no_delay(true), ec);
    const asio::ip::tcp::endpoint peer = socket.remote_endpoint(ec);
    const std::string address = ec ? std::string("?") : peer.address().to_string();
    std::vector<uint8_t> refusal;
    id = server.Open(MakeLink(), address, clock(), &refusal, MakeMove());
    if (id == 0) {
      Log("refused " + address);
      // The reason goes out in one small write; the socket closes once it is written or failed.
      auto frame = std::make_shared<std::vector<uint8_t>>(engine::rooms::FrameOf(refusal));
      done = true;
      asio::async_write(socket, asio::buffer(*frame),
                        [self = shared_from_this(), frame](asio::error_code, size_t) {
                          asio::error_code e;
                          self->socket.shutdown(asio::ip::tcp::socket::shutdown_both, e);
                          self->socket.close(e);
                        });
      return;
    }
    Read();
  }

  // A connection handed over by another loop for session `session`, with the bytes that loop had
  // received and not handled yet.
  void Resume(uint64_t session, const std::vector<uint8_t>& rest) {
    id = session;
    if (!server.Relink(id, MakeLink(), MakeMove())) {
      done = true;  // the session went meanwhile
      asio::error_code e;
      socket.close(e);
      return;
    }
    if (!rest.empty()) Take(rest);
    if (moving) {
      if (!writing) Depart();  // on again already
      return;
    }
    if (!done) Read();
  }

 private:
  // The session goes to loop `loop` for its room: this loop stops reading, finishes its writes and
  // hands the descriptor on. Called from inside the server, so from inside a read.
  bool MoveTo(int loop) {
    if (done || closing || dropped || moving || owner.hub == nullptr ||
        static_cast<size_t>(loop) >= owner.dealt.size()) {
      return false;
    }
    moving = true;
    target = loop;
    return true;
  }

  void Depart() {
    if (done) return;
    done = true;
    TcpTransport* to = owner.dealt[static_cast<size_t>(target)];
    asio::error_code e;
    const auto protocol = socket.local_endpoint(e).protocol();
    const int fd = ::dup(socket.native_handle());
    socket.close(e);  // only this loop's descriptor: the connection stays open
    owner.budget.Give(backlog);
    backlog = 0;
    const uint64_t session = id;
    // Through the hub's mailbox, so that it comes after the session it belongs to.
    if (fd < 0) {
      owner.hub->Post(target, [to, session]() { to->server.Closed(session); });
      return;
    }
    owner.hub->Post(target, [to, fd, protocol, session, rest = assembler.TakeRest()]() {
      to->Arrive(fd, protocol, session, rest);
    });
  }

  void Log(const std::string& what) { engine::Log::Debug(SUBJECT, what); }

  // One read is pending at any time. After a kick the data still arriving is read and thrown away, so
  // that closing does not reset the connection and lose the kick message on the way out.
  void Read() {
    reading = true;
    auto self = shared_from_this();
    socket.async_read_some(asio::buffer(readBuffer), [self](asio::error_code ec, size_t n) {
      self->reading = false;
      if (ec || self->done) return self->Finish();
      if (!self->closing) self->Take(std::span<const uint8_t>(self->readBuffer.data(), n));
      if (self->moving) {
        if (!self->writing) self->Depart();  // else once the writes under way are done
        return;
      }
      self->Read();
    });
  }

  void Take(std::span<const uint8_t> bytes) {
    if (!assembler.Append(bytes)) return server.Oversize(id);
    while (!closing && !moving) {
      std::optional<std::vector<uint8_t>> body = assembler.Next();
      if (!body) break;
      server.Receive(id, *body, clock());
    }
    if (assembler.IsBroken()) server.Oversize(id);
  }

  // The first frame is written at once; frames queued while a write is under way leave together in
  // the next one, one system call for all of them.
  void Send(std::span<const uint8_t> body) {
    if (done || closing) return;
    const size_t size = body.size() + 4;
    if (backlog + size > server.Config().maxBacklog) return Drop("dropping a client that does not read");
    if (!owner.budget.MakeRoom(size) || dropped) return;  // it may have been the one to go
    backlog += size;
    owner.budget.Take(size);
    const uint32_t length = static_cast<uint32_t>(body.size());
    const uint8_t header[4] = {static_cast<uint8_t>(length), static_cast<uint8_t>(length >> 8),
                               static_cast<uint8_t>(length >> 16), static_cast<uint8_t>(length >> 24)};
    pending.insert(pending.end(), header, header + 4);
    pending.insert(pending.end(), body.begin(), body.end());
    if (!writing) Write();
  }

  void Write() {
    if (done || dropped) return;
    if (pending.empty()) {
      writing = false;
      if (moving) return Depart();
      if (closing) Linger();
      return;
    }
    writing = true;
    inFlight.swap(pending);
    pending.clear();
    auto self = shared_from_this();
    asio::async_write(socket, asio::buffer(inFlight), [self](asio::error_code ec, size_t) {
      if (ec || self->done || self->dropped) {
        self->writing = false;
        return self->Finish();
      }
      const size_t sent = self->inFlight.size();
      self->backlog -= std::min(sent, self->backlog);
      self->owner.budget.Give(sent);
      self->inFlight.clear();
      if (self->inFlight.capacity() > 256 * 1024) self->inFlight.shrink_to_fit();  // after a large page
      self->Write();
    });
  }

  void CloseAfterWrites() {
    if (done) return;
    closing = true;
    // Never tell the server it closed from inside its own call.
    if (!writing) asio::post(socket.get_executor(), [self = shared_from_this()]() { self->Linger(); });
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
    pending.clear();
    owner.budget.Give(backlog);
    backlog = 0;
    if (moving) {
      // Lost on the way to the session's new loop, which holds the session by now.
      TcpTransport* to = owner.dealt[static_cast<size_t>(target)];
      const uint64_t session = id;
      owner.hub->Post(target, [to, session]() { to->server.Closed(session); });
      return;
    }
    server.Closed(id);  // a no-op when lingering already told it
  }

  asio::ip::tcp::socket socket;
  TcpTransport& owner;
  RoomsServer& server;
  Clock& clock;
  engine::rooms::FrameAssembler assembler;
  std::array<uint8_t, 16 * 1024> readBuffer{};
  std::vector<uint8_t> pending;   // frames not yet handed to a write
  std::vector<uint8_t> inFlight;  // the bytes of the write under way
  size_t backlog = 0;
  uint64_t id = 0;
  asio::steady_timer lingerTimer{socket.get_executor()};
  bool reading = false;
  bool moving = false;  // handed to loop `target`, leaving once its writes are done
  int target = 0;
  bool writing = false;
  bool dropped = false;
  bool lingering = false;
  bool closing = false;
  bool done = false;
};

TcpTransport::TcpTransport(asio::io_context& io, RoomsServer& server, SendBudget& budget, Clock clock)
    : server(server), budget(budget), clock(std::move(clock)), acceptor(io), retry(io), io(io) {
  budget.AddHolder({[this]() {
                      const Connection* c = Largest();
                      return c != nullptr ? c->Backlog() : 0;
                    },
                    [this]() {
                      if (Connection* c = Largest()) {
                        c->Drop("dropping the client that holds the most: the send budget is used up");
                      }
                    }});
}

void TcpTransport::Serve(asio::ip::tcp::socket socket) {
  std::make_shared<Connection>(std::move(socket), *this)->Start();
}

void TcpTransport::Arrive(int fd, asio::ip::tcp protocol, uint64_t session,
                          const std::vector<uint8_t>& rest) {
  asio::error_code err;
  asio::ip::tcp::socket socket(io);
  socket.assign(protocol, fd, err);
  if (err) {
    ::close(fd);
    server.Closed(session);
    return;
  }
  std::make_shared<Connection>(std::move(socket), *this)->Resume(session, rest);
}

TcpTransport::Connection* TcpTransport::Largest() const {
  Connection* worst = nullptr;
  for (Connection* c : live) {
    if (worst == nullptr || c->Backlog() > worst->Backlog()) worst = c;
  }
  return worst;
}

bool TcpTransport::Listen(const std::string& host, uint16_t port, std::string& error) {
  asio::error_code ec;
  const asio::ip::address address = asio::ip::make_address(host, ec);
  if (ec) {
    error = "bad address " + host;
    return false;
  }
  const asio::ip::tcp::endpoint endpoint(address, port);
  acceptor.open(endpoint.protocol(), ec);
  if (!ec) acceptor.set_option(asio::ip::tcp::acceptor::reuse_address(true), ec);
  if (!ec) acceptor.bind(endpoint, ec);
  if (!ec) acceptor.listen(asio::socket_base::max_listen_connections, ec);
  if (ec == asio::error::address_in_use) {
    error = "TCP port " + std::to_string(port) + " on " + host +
            " is already in use (is another server running?)";
    return false;
  }
  if (ec) {
    error = "cannot listen on TCP " + host + ":" + std::to_string(port) + ": " + ec.message();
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
      TcpTransport* to = dealt.empty() ? this : dealt[nextDeal++ % dealt.size()];
      if (to == this) {
        Serve(std::move(socket));
      } else {
        // The descriptor moves to the other loop, which makes its own socket of it.
        const int fd = ::dup(socket.native_handle());
        asio::error_code e;
        socket.close(e);
        if (fd >= 0) {
          const auto protocol = acceptor.local_endpoint(e).protocol();
          asio::post(to->io, [to, fd, protocol]() {
            asio::error_code err;
            asio::ip::tcp::socket moved(to->io);
            moved.assign(protocol, fd, err);
            if (err) {
              ::close(fd);
              return;
            }
            to->Serve(std::move(moved));
          });
        }
      }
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
