/*
 * Runs a connection as a chain of asynchronous steps: TLS handshake where needed, request head,
 * body, a call into the routes on a thread pool, then the answer. The completion handler of one
 * step starts the next, so the shared buffer, parser and messages serve one step at a time.
 * Handlers hold a shared pointer to the connection, which keeps it alive while work is outstanding
 * and lets it go once no step follows. After an answer, control either loops back to the next head
 * or goes on to an orderly shutdown.
 */
#pragma once

// One client connection of the account server, over plain TCP or TLS (Stream is beast::tcp_stream or
// beast::ssl_stream<beast::tcp_stream>). Reads one request at a time within its deadlines and limits, hands
// it to a worker pool, writes the answer and, with keep-alive, waits for the next request.
#include <atomic>
#include <boost/asio/post.hpp>
#include <boost/asio/ssl.hpp>
#include <boost/asio/thread_pool.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>
#include <boost/beast/ssl.hpp>
#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <type_traits>

#include "services/accounts/AccountsConfig.h"
#include "services/accounts/AccountsRoutes.h"
#include "services/accounts/ConnectionLimiter.h"

namespace accounts {

namespace net = boost::asio;
namespace beast = boost::beast;
namespace http = beast::http;

using PlainHttpStream = beast::tcp_stream;
using TlsHttpStream = beast::ssl_stream<beast::tcp_stream>;

// What every connection of one server shares; it outlives them all.
struct HttpServerParts {
  const AccountsConfig& config;
  const AccountsRoutes& routes;
  net::thread_pool& workers;
  net::thread_pool& hashers;
  const std::atomic<bool>& stopping;
};

template <typename Stream>
class HttpConnection : public std::enable_shared_from_this<HttpConnection<Stream>> {
  static constexpr bool IS_TLS = std::is_same_v<Stream, TlsHttpStream>;
  // After a refusal, what the client still sends is read and dropped for a moment, so that closing does not
  // reset the connection before the client has read the answer.
  static constexpr std::size_t DRAIN_LIMIT = 1 << 20;
  static constexpr std::chrono::seconds DRAIN_TIME{2};
  static constexpr std::size_t READ_CHUNK = 64 * 1024;

 public:
  // extra: the TLS context for a TLS stream, nothing for plain TCP.
  template <typename... Extra>
  HttpConnection(const HttpServerParts& parts, ConnectionLimiter::Slot slot, std::string address,
                 net::ip::tcp::socket&& socket, Extra&... extra)
      : parts(parts),
        slot(std::move(slot)),
        address(std::move(address)),
        stream(std::move(socket), extra...),
        buffer(parts.config.maxHeaderBytes + READ_CHUNK) {}

  // A shared_ptr must already own the object, since shared_from_this throws otherwise; that is why
  // this is not part of the constructor. The dispatch moves the first step onto the stream's
  // executor, where the later I/O steps run too.
  void Start() {
    net::dispatch(stream.get_executor(), [self = this->shared_from_this()] { self->Begin(); });
  }

 private:
  // Deadlines and the socket belong to the tcp_stream, which for TLS lies beneath the ssl_stream.
  beast::tcp_stream& Lowest() { return beast::get_lowest_layer(stream); }
  std::chrono::seconds HeadTime() const { return std::chrono::seconds(parts.config.headTimeoutSeconds); }
  std::chrono::seconds BodyTime() const { return std::chrono::seconds(parts.config.bodyTimeoutSeconds); }

  void Begin() {
    // Decided at compile time, because a plain tcp_stream has no async_handshake to compile
    // against.
    if constexpr (IS_TLS) {
      Lowest().expires_after(HeadTime());
      stream.async_handshake(net::ssl::stream_base::server,
                             [self = this->shared_from_this()](beast::error_code ec) {
                               if (ec) return self->Close();
                               self->ReadHead();
                             });
    } else {
      ReadHead();
    }
  }

  // A parser serves a single message, so each request gets a new one. The buffer is kept, as it
  // may already hold the start of the next request. On a kept connection the head deadline also
  // bounds the idle wait between requests.
  void ReadHead() {
    parser.emplace();
    parser->header_limit(static_cast<std::uint32_t>(parts.config.maxHeaderBytes));
    parser->body_limit(parts.config.maxBodyBytes);
    // The whole head must arrive within the deadline, however slowly its bytes trickle in.
    Lowest().expires_after(HeadTime());
    http::async_read_header(
        stream, buffer, *parser,
        [self = this->shared_from_this()](beast::error_code ec, std::size_t) { self->OnHead(ec); });
  }

  // HTTP parser errors share one category, borrowed here from bad_target. A client that hung up
  // between requests (end_of_stream) or inside one (partial_message) is excluded, as nobody is
  // left to answer. The size limit errors are in this category too, so callers must test them
  // first to answer 413 or 431 instead of 400.
  static bool IsMalformed(const beast::error_code& ec) {
    return ec.category() == http::make_error_code(http::error::bad_target).category() &&
           ec != http::error::end_of_stream && ec != http::error::partial_message;
  }

  void OnHead(beast::error_code ec) {
    if (ec == http::error::body_limit) return RefuseTooLarge(false);
    if (ec == http::error::header_limit) return RefuseTooLarge(true);
    if (ec) {
      if (IsMalformed(ec)) return Refuse({ErrorCode::InvalidParams, "malformed request"}, 400);
      return Close();
    }
    const auto& request = parser->get();
    // A declared length is judged before the client is told to go on: with a limit of 1000, a
    // Content-Length of 1001 is refused here and 1000 passes. A chunked body declares no length
    // and meets the limit in OnBody instead.
    if (auto length = parser->content_length(); length && *length > parts.config.maxBodyBytes)
      return RefuseTooLarge(false);
    if (beast::iequals(request[http::field::expect], "100-continue")) {
      // Such a client may hold its body back until it sees this interim answer. The message is a
      // member because async_write refers to it until the handler runs.
      interim.emplace(http::status::continue_, request.version());
      Lowest().expires_after(BodyTime());
      return http::async_write(stream, *interim,
                               [self = this->shared_from_this()](beast::error_code ec, std::size_t) {
                                 self->interim.reset();
                                 if (ec) return self->Close();
                                 self->ReadBody();
                               });
    }
    ReadBody();
  }

  void ReadBody() {
    Lowest().expires_after(BodyTime());
    http::async_read(
        stream, buffer, *parser,
        [self = this->shared_from_this()](beast::error_code ec, std::size_t) { self->OnBody(ec); });
  }

  void OnBody(beast::error_code ec) {
    if (ec == http::error::body_limit) return RefuseTooLarge(false);
    if (ec) {
      if (IsMalformed(ec)) return Refuse({ErrorCode::InvalidParams, "malformed request"}, 400);
      return Close();
    }
    // No deadline while the request is handled: the answer always comes.
    Lowest().expires_never();
    // Takes the message out of the parser. What Write needs later, keep-alive and version, is
    // saved before the parts move on into the request.
    http::request<http::string_body> message = parser->release();
    parser.reset();
    keepAlive = message.keep_alive();
    version = message.version();
    AccountsRequest request{std::string(message.method_string()), std::string(message.target()),
                            std::string(message[http::field::authorization]), std::move(message.body()),
                            address};
    // Requests that hash a password get their own pool, so that they do not occupy the threads the
    // other requests need.
    net::thread_pool& pool = AccountsRoutes::HashesPassword(request) ? parts.hashers : parts.workers;
    // No read is pending while the request is handled, so a pipelined request waits its turn and
    // answers leave in request order.
    net::post(pool, [self = this->shared_from_this(), request = std::move(request)] {
      AccountsReply reply = self->parts.routes.Handle(request);
      // The stream must not be used from a pool thread, so the finished reply goes back to its
      // executor before anything is written.
      net::post(self->stream.get_executor(), [self, reply = std::move(reply)]() mutable {
        self->Write(std::move(reply), self->keepAlive);
      });
    });
  }

  void RefuseTooLarge(bool head) {
    if (head) return Refuse({ErrorCode::RequestTooLarge, "request head too large"}, 431);
    Refuse({ErrorCode::RequestTooLarge, "request body too large"}, 413);
  }

  // Answers an error and ends the connection.
  void Refuse(const AccountsError& error, int status) {
    // The rest of the refused request may be unread, so the stream position is unknown and the
    // connection cannot be kept for another request.
    parser.reset();
    AccountsReply reply = AccountsRoutes::ErrorReply(error);
    reply.status = status;
    Write(std::move(reply), false);
  }

  void Write(AccountsReply reply, bool keep) {
    response.emplace(static_cast<http::status>(reply.status), version);
    response->set(http::field::content_type, "application/json");
    response->set(http::field::cache_control, "no-store");
    if (reply.retryAfterSeconds > 0)
      response->set(http::field::retry_after, std::to_string(reply.retryAfterSeconds));
    response->body() = std::move(reply.body);
    // Once the server is stopping, even a keep-alive client gets its current answer marked as the
    // last one.
    response->keep_alive(keep && !parts.stopping);
    // Derives Content-Length from the body, so it must come after the body is set.
    response->prepare_payload();
    Lowest().expires_after(BodyTime());
    http::async_write(stream, *response,
                      [self = this->shared_from_this()](beast::error_code ec, std::size_t) {
                        // Read before the reset, which destroys the response that holds the flag.
                        bool again = self->response->keep_alive();
                        self->response.reset();
                        if (ec) return self->Close();
                        if (!again) return self->Shutdown();
                        self->ReadHead();
                      });
  }

  // TLS exchanges its closing alerts under the deadline. Plain TCP closes only the sending side,
  // so the client sees the end of the answer while its remaining bytes can still be received.
  void Shutdown() {
    if constexpr (IS_TLS) {
      Lowest().expires_after(DRAIN_TIME);
      stream.async_shutdown([self = this->shared_from_this()](beast::error_code) { self->Close(); });
    } else {
      beast::error_code ignored;
      Lowest().socket().shutdown(net::ip::tcp::socket::shutdown_send, ignored);
      // Set once for the whole drain and not renewed per read, so a client that trickles bytes
      // cannot stretch it.
      Lowest().expires_after(DRAIN_TIME);
      Drain();
    }
  }

  void Drain() {
    if (!scratch) scratch = std::make_unique<char[]>(READ_CHUNK);
    Lowest().async_read_some(net::buffer(scratch.get(), READ_CHUNK),
                             [self = this->shared_from_this()](beast::error_code ec, std::size_t n) {
                               self->drained += n;
                               // An error here includes the client closing and the deadline
                               // passing. With full 64 KiB reads, the 16th reaches exactly 1 MiB
                               // and goes on; the 17th exceeds it and closes.
                               if (ec || self->drained > DRAIN_LIMIT) return self->Close();
                               self->Drain();
                             });
  }

  // Errors are ignored because the peer may already be gone. No step is started from here, so the
  // object and its limiter slot go with the last handler.
  void Close() {
    beast::error_code ignored;
    Lowest().socket().shutdown(net::ip::tcp::socket::shutdown_both, ignored);
    Lowest().close();
  }

  const HttpServerParts& parts;
  ConnectionLimiter::Slot slot;
  std::string address;
  Stream stream;
  beast::flat_buffer buffer;
  std::optional<http::request_parser<http::string_body>> parser;
  std::optional<http::response<http::string_body>> response;
  std::optional<http::response<http::empty_body>> interim;
  std::unique_ptr<char[]> scratch;
  std::size_t drained = 0;
  bool keepAlive = false;
  // Beast writes the version as major times ten plus minor, so 11 is HTTP/1.1. It applies to a
  // refusal sent before any request was read whole.
  unsigned version = 11;
};

}  // namespace accounts
