/*
 * Accepts connections on one listening socket, caps them per client address and in total, and
 * hands each admitted one to an HttpConnection over plain TCP or TLS. PrepareTls and Bind come
 * before Run, which blocks until Stop. The I/O threads share one io_context, while two thread
 * pools, passed on through parts, take the request work. The accept loop re-arms itself only after
 * a connection is dealt with, so its refusal counters need no lock. On shutdown the io_context
 * stops first and the pools after it.
 */
#include "services/accounts/AccountsHttpServer.h"

#include <openssl/ssl.h>

#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/steady_timer.hpp>
#include <boost/asio/strand.hpp>
#include <fstream>
#include <thread>
#include <vector>

#include "engine/core/Log.h"
#include "services/accounts/AccountsRoutes.h"
#include "services/accounts/ConnectionLimiter.h"
#include "services/accounts/HttpConnection.h"

namespace accounts {

using tcp = net::ip::tcp;

namespace {

// The client's address as one text per host, whether it came over IPv4 or as an IPv4-mapped IPv6 address.
std::string AddressText(const net::ip::address& address) {
  if (address.is_v6() && address.to_v6().is_v4_mapped())
    return net::ip::make_address_v4(net::ip::v4_mapped, address.to_v6()).to_string();
  return address.to_string();
}

}  // namespace

// Declared so that what connections refer to (routes, limiter, TLS context, the I/O context) outlives the
// pools, whose queued tasks hold connections and are dropped first.
struct AccountsHttpServer::Impl {
  // config is kept by reference, so the caller's object must outlive the server. parts comes after
  // the pools because it refers to them.
  Impl(const AccountsConfig& config, AccountsService& service)
      : config(config),
        routes(service),
        limiter(config.maxConnections, config.maxAddressConnections),
        io(config.ioThreads),
        acceptor(io),
        retry(io),
        workers(static_cast<std::size_t>(config.threads)),
        hashers(static_cast<std::size_t>(config.hashConcurrency)),
        parts{config, routes, workers, hashers, stopping} {}

  void Accept();
  void Admit(tcp::socket socket);

  const AccountsConfig& config;
  AccountsRoutes routes;
  ConnectionLimiter limiter;
  // Empty means plain HTTP: Admit picks the stream type by it, so PrepareTls must finish before
  // Run.
  std::optional<net::ssl::context> tls;
  std::atomic<bool> stopping{false};
  net::io_context io;
  tcp::acceptor acceptor;
  net::steady_timer retry;
  net::thread_pool workers;
  net::thread_pool hashers;
  HttpServerParts parts;
  std::chrono::steady_clock::time_point lastRefusalLog{};
  int refusedSinceLog = 0;
};

void AccountsHttpServer::Impl::Accept() {
  // Each socket gets its own strand, which keeps handlers of one connection from running at once
  // on different I/O threads.
  acceptor.async_accept(net::make_strand(io), [this](beast::error_code ec, tcp::socket socket) {
    if (ec == net::error::operation_aborted || !acceptor.is_open()) return;
    if (ec) {
      // Mostly out of file descriptors: wait a moment instead of spinning.
      retry.expires_after(std::chrono::milliseconds(50));
      retry.async_wait([this](beast::error_code waited) {
        if (!waited) Accept();
      });
      return;
    }
    Admit(std::move(socket));
    Accept();
  });
}

// Runs on the acceptor's handler, one at a time.
void AccountsHttpServer::Impl::Admit(tcp::socket socket) {
  beast::error_code ec;
  tcp::endpoint remote = socket.remote_endpoint(ec);
  if (ec) return;
  std::string address = AddressText(remote.address());
  // Answers are small and connections kept alive: without this, Nagle's algorithm holds each answer
  // back until the client's delayed acknowledgement, some 40 ms per request.
  socket.set_option(tcp::no_delay(true), ec);
  ConnectionLimiter::Slot slot = limiter.Admit(address);
  if (!slot) {
    socket.close(ec);
    ++refusedSinceLog;
    auto now = std::chrono::steady_clock::now();
    // Logs at most once per ten seconds and counts in between: after 40 unlogged refusals, the
    // next one past that limit reports 41.
    if (now - lastRefusalLog > std::chrono::seconds(10)) {
      engine::Log::Warning("Accounts", "refused " + std::to_string(refusedSinceLog) +
                                           " connection(s) over the connection caps, the last from " +
                                           address);
      lastRefusalLog = now;
      refusedSinceLog = 0;
    }
    return;
  }
  socket.set_option(tcp::no_delay(true), ec);
  if (tls) {
    std::make_shared<HttpConnection<TlsHttpStream>>(parts, std::move(slot), std::move(address),
                                                    std::move(socket), *tls)
        ->Start();
  } else {
    std::make_shared<HttpConnection<PlainHttpStream>>(parts, std::move(slot), std::move(address),
                                                      std::move(socket))
        ->Start();
  }
}

AccountsHttpServer::AccountsHttpServer(const AccountsConfig& config, AccountsService& service)
    : impl(std::make_unique<Impl>(config, service)) {}

// Run must have returned by now, since it uses impl. The joins wait until no pool thread can touch
// impl any more; after a finished Run they have nothing left to wait for.
AccountsHttpServer::~AccountsHttpServer() {
  Stop();
  impl->workers.join();
  impl->hashers.join();
}

std::string AccountsHttpServer::PrepareTls() {
  const AccountsConfig& config = impl->config;
  if (config.tlsCertPath.empty()) return {};
  if (!std::ifstream(config.tlsCertPath))
    return "cannot load the TLS certificate " + config.tlsCertPath + ": the file cannot be read";
  if (!std::ifstream(config.tlsKeyPath))
    return "cannot load the TLS key " + config.tlsKeyPath + ": the file cannot be read";
  // Set before the files are loaded, so each failure below resets it; otherwise Admit would serve
  // TLS with a half-loaded context.
  net::ssl::context& tls = impl->tls.emplace(net::ssl::context::tls_server);
  tls.set_options(net::ssl::context::default_workarounds | net::ssl::context::no_sslv2 |
                  net::ssl::context::no_sslv3 | net::ssl::context::no_tlsv1 | net::ssl::context::no_tlsv1_1);
  beast::error_code ec;
  // OpenSSL takes the first certificate in the file as the server's own, so the intermediates must
  // follow it.
  tls.use_certificate_chain_file(config.tlsCertPath, ec);
  if (ec) {
    impl->tls.reset();
    return "cannot load the TLS certificate " + config.tlsCertPath + ": " + ec.message();
  }
  tls.use_private_key_file(config.tlsKeyPath, net::ssl::context::pem, ec);
  if (ec) {
    impl->tls.reset();
    return "cannot load the TLS key " + config.tlsKeyPath + ": " + ec.message();
  }
  if (SSL_CTX_check_private_key(tls.native_handle()) != 1) {
    impl->tls.reset();
    return "the TLS key " + config.tlsKeyPath + " does not match the certificate " + config.tlsCertPath;
  }
  return {};
}

int AccountsHttpServer::Bind(std::string& error) {
  const AccountsConfig& config = impl->config;
  const std::string where = config.host + ":" + std::to_string(config.port);
  beast::error_code ec;
  tcp::resolver resolver(impl->io);
  auto results = resolver.resolve(config.host, std::to_string(config.port),
                                  tcp::resolver::passive | tcp::resolver::numeric_service, ec);
  if (ec || results.empty()) {
    error = "cannot listen on " + where + ": unknown host";
    return -1;
  }
  // Only the first address is used, so a name that resolves to both IPv4 and IPv6 listens on one
  // of them.
  tcp::endpoint endpoint = results.begin()->endpoint();
  tcp::acceptor& acceptor = impl->acceptor;
  // SO_REUSEADDR lets a restart take over a port whose old connections linger, yet (unlike SO_REUSEPORT)
  // never lets a second server listen beside a running one.
  acceptor.open(endpoint.protocol(), ec);
  // Each step runs only if the one before it worked, so ec keeps the first failure. The option has
  // to be set before bind, which is the call it affects.
  if (!ec) acceptor.set_option(tcp::acceptor::reuse_address(true), ec);
  if (!ec) acceptor.bind(endpoint, ec);
  if (!ec) acceptor.listen(net::socket_base::max_listen_connections, ec);
  if (ec) {
    error = "cannot listen on " + where + ": " + ec.message();
    beast::error_code ignored;
    // Run takes a closed acceptor as a failed Bind and returns false.
    acceptor.close(ignored);
    return -1;
  }
  // Asks the socket rather than config, as port 0 lets the system choose the number.
  return acceptor.local_endpoint(ec).port();
}

bool AccountsHttpServer::Run() {
  if (!impl->acceptor.is_open()) return false;
  impl->Accept();
  // An exception from a handler leaves run(), and calling run() again carries on with the
  // remaining work, so one failed handler does not cost an I/O thread.
  auto serve = [this] {
    for (;;) {
      try {
        impl->io.run();
        return;
      } catch (const std::exception& e) {
        engine::Log::Error("Accounts", std::string("a connection handler failed: ") + e.what());
      }
    }
  };
  std::vector<std::thread> threads;
  // Counts from 1 because the calling thread serves too: ioThreads 2 starts one extra thread.
  for (int i = 1; i < impl->config.ioThreads; ++i) threads.emplace_back(serve);
  serve();
  for (std::thread& thread : threads) thread.join();
  // Requests being handled finish (their writes are committed); those still queued are dropped unanswered.
  impl->workers.stop();
  // Both pools are told to stop before either is joined, so queued hashes are not worked through
  // while the other pool finishes.
  impl->hashers.stop();
  impl->workers.join();
  impl->hashers.join();
  return true;
}

// A stopped io_context stays stopped, so a Run that starts after this returns without serving.
void AccountsHttpServer::Stop() {
  impl->stopping = true;
  impl->io.stop();
}

}  // namespace accounts
