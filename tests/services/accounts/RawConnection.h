#pragma once

// A bare TCP connection to a loopback server, from a chosen loopback source address (127.0.0.2 passes for
// another client than the 127.0.0.1 of the game's client), for clients that misbehave on purpose.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <string>

class RawConnection {
 public:
  RawConnection(int port, const std::string& sourceAddress = "127.0.0.1") {
    fd = socket(AF_INET, SOCK_STREAM, 0);
    if (fd < 0) return;
    sockaddr_in source{};
    source.sin_family = AF_INET;
    inet_pton(AF_INET, sourceAddress.c_str(), &source.sin_addr);
    sockaddr_in target{};
    target.sin_family = AF_INET;
    target.sin_port = htons(static_cast<uint16_t>(port));
    inet_pton(AF_INET, "127.0.0.1", &target.sin_addr);
    timeval timeout{5, 0};  // a send the server never takes fails instead of hanging
    setsockopt(fd, SOL_SOCKET, SO_SNDTIMEO, &timeout, sizeof timeout);
    if (bind(fd, reinterpret_cast<sockaddr*>(&source), sizeof source) != 0 ||
        connect(fd, reinterpret_cast<sockaddr*>(&target), sizeof target) != 0) {
      Close();
    }
  }
  ~RawConnection() { Close(); }
  RawConnection(const RawConnection&) = delete;
  RawConnection& operator=(const RawConnection&) = delete;

  bool Connected() const { return fd >= 0; }

  // False once the server has closed or reset the connection (or a send timed out).
  bool Send(const std::string& bytes) {
    std::size_t sent = 0;
    while (fd >= 0 && sent < bytes.size()) {
      ssize_t n = send(fd, bytes.data() + sent, bytes.size() - sent, MSG_NOSIGNAL);
      if (n <= 0) return false;
      sent += static_cast<std::size_t>(n);
    }
    return fd >= 0;
  }

  // What the server sends within the timeout, up to its closing or the first pause after some bytes.
  std::string Receive(std::chrono::milliseconds timeout) {
    std::string text;
    auto deadline = std::chrono::steady_clock::now() + timeout;
    while (fd >= 0) {
      auto left =
          std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
      if (left.count() <= 0) break;
      pollfd p{fd, POLLIN, 0};
      if (poll(&p, 1, text.empty() ? static_cast<int>(left.count()) : 100) <= 0) break;
      char chunk[4096];
      ssize_t n = recv(fd, chunk, sizeof chunk, 0);
      if (n <= 0) {
        closedByPeer = true;
        break;
      }
      text.append(chunk, static_cast<std::size_t>(n));
    }
    return text;
  }

  // Waits up to the timeout for the server to close (or reset) the connection, dropping what it sends.
  bool ClosedByServerWithin(std::chrono::milliseconds timeout) {
    auto deadline = std::chrono::steady_clock::now() + timeout;
    while (!closedByPeer && fd >= 0) {
      auto left =
          std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
      if (left.count() <= 0) break;
      Receive(left);
    }
    return closedByPeer;
  }

  void Close() {
    if (fd >= 0) close(fd);
    fd = -1;
  }

 private:
  int fd = -1;
  bool closedByPeer = false;
};
