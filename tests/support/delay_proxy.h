// A TCP proxy on 127.0.0.1 that holds every piece of the answer back for a while before passing
// it on: a slow network or a slow server in front of a real one.
#pragma once

#include <poll.h>

#include <atomic>
#include <chrono>
#include <cstdint>
#include <string>
#include <thread>
#include <vector>

#include "loopback_listener.h"

namespace test_support {

// Listens on a loopback port and relays each client it can connect to the target port on a thread
// of its own, sleeping before every piece that comes from the server. One acceptor thread opens
// the connections and starts the relays; stopping_ is the flag they all watch. The destructor sets
// it, wakes and joins the acceptor, then joins the relays, so it can wait for a delay still
// running.
class DelayProxy {
 public:
  DelayProxy(std::uint16_t targetPort, std::chrono::milliseconds delay) : target_(targetPort), delay_(delay) {
    const LoopbackListener listener = listenOnLoopback(0, "DelayProxy");
    listener_ = listener.fd;
    port_ = listener.port;
    // Started last, since the thread reads listener_ at once.
    acceptor_ = std::thread([this] { acceptLoop(); });
  }
  DelayProxy(const DelayProxy&) = delete;
  DelayProxy& operator=(const DelayProxy&) = delete;
  ~DelayProxy() {
    stopping_ = true;
    ::shutdown(listener_, SHUT_RDWR);
    // The shutdown makes a blocked accept4 fail; until this join the acceptor may still add to
    // pipes_.
    acceptor_.join();
    for (std::thread& pipe : pipes_) pipe.join();
    ::close(listener_);
  }

  std::uint16_t port() const { return port_; }
  std::string url(const std::string& pathAndQuery = "/") const {
    return "http://127.0.0.1:" + std::to_string(port_) + pathAndQuery;
  }
  int connections() const { return connections_; }

 private:
  void acceptLoop() {
    while (!stopping_) {
      const int client = ::accept4(listener_, nullptr, nullptr, SOCK_CLOEXEC);
      if (client < 0) return;
      // Counted before the target is tried, so a client whose target refuses counts too.
      ++connections_;
      const int server = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
      sockaddr_in address = loopbackAddress(target_);
      if (::connect(server, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
        ::close(server);
        ::close(client);
        continue;
      }
      pipes_.emplace_back([this, client, server] { relay(client, server); });
    }
  }

  static bool sendAll(int fd, const char* bytes, std::size_t size) {
    while (size > 0) {
      // MSG_NOSIGNAL turns a closed peer into an error return instead of SIGPIPE. One send may
      // take only part of the bytes, hence the loop.
      const ssize_t n = ::send(fd, bytes, size, MSG_NOSIGNAL);
      if (n <= 0) return false;
      bytes += n;
      size -= static_cast<std::size_t>(n);
    }
    return true;
  }

  // Both directions in one loop; what the server says waits `delay_` before it goes on.
  void relay(int client, int server) {
    char buffer[16384];
    pollfd ends[2] = {{.fd = client, .events = POLLIN, .revents = 0}, {.fd = server, .events = POLLIN, .revents = 0}};
    while (!stopping_) {
      // The 100 ms limit lets an idle relay notice stopping_.
      if (::poll(ends, 2, 100) <= 0) continue;
      bool open = true;
      for (int side = 0; side < 2 && open; ++side) {
        if (!(ends[side].revents & (POLLIN | POLLHUP | POLLERR))) continue;
        const ssize_t n = ::recv(ends[side].fd, buffer, sizeof buffer, 0);
        if (n <= 0) {
          open = false;
          break;
        }
        // Side 1 is the server. With a 50 ms delay, a 40000-byte answer needs at least three reads
        // of 16384 bytes, so at least 150 ms.
        if (side == 1) std::this_thread::sleep_for(delay_);
        open = sendAll(ends[1 - side].fd, buffer, static_cast<std::size_t>(n));
      }
      if (!open) break;
    }
    ::close(client);
    ::close(server);
  }

  std::uint16_t target_;
  std::chrono::milliseconds delay_;
  std::atomic<bool> stopping_{false};
  std::atomic<int> connections_{0};
  int listener_ = -1;
  std::uint16_t port_ = 0;
  std::thread acceptor_;
  std::vector<std::thread> pipes_;  // only the acceptor adds, before the destructor joins
};

}  // namespace test_support
