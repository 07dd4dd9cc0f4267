// A tiny HTTP server on 127.0.0.1 for the delivery tests: the hostile or broken peer an
// endpoint can turn out to be (errors, garbage, huge answers, redirects, silence), and an
// accepting one that keeps what it was sent. Not ClickHouse: the ClickHouse tests use the real one.
#pragma once

#include <poll.h>

#include <atomic>
#include <cstdint>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "loopback_listener.h"

namespace test_support {

class HttpPeer {
 public:
  enum class Mode {
    Accept,    // 200, empty body: what ClickHouse answers an INSERT
    Error,     // 500 with a ClickHouse-like exception text
    Garbage,   // 200 with a body that is no insert's answer
    Huge,      // 200 with an endless body
    Redirect,  // 302 to another path of this peer
    Silent,    // reads the request, never answers
    NotHttp,   // bytes that are no HTTP at all, then closes
  };

  // Listens on `port`, or a free one when 0.
  explicit HttpPeer(Mode mode = Mode::Accept, std::uint16_t port = 0) : mode_(mode) {
    const LoopbackListener listener = listenOnLoopback(port, "HttpPeer");
    listener_ = listener.fd;
    port_ = listener.port;
    acceptor_ = std::thread([this] { acceptLoop(); });
  }
  HttpPeer(const HttpPeer&) = delete;
  HttpPeer& operator=(const HttpPeer&) = delete;
  ~HttpPeer() {
    stopping_ = true;
    ::shutdown(listener_, SHUT_RDWR);
    acceptor_.join();
    for (std::thread& connection : connections_) connection.join();
    ::close(listener_);
  }

  // A port nothing listens on (for an endpoint that is down), free at the time of the call.
  static std::uint16_t closedPort() {
    const LoopbackListener listener = listenOnLoopback(0, "HttpPeer");
    ::close(listener.fd);
    return listener.port;
  }

  std::uint16_t port() const { return port_; }
  std::string url(const std::string& path = "/") const { return "http://127.0.0.1:" + std::to_string(port_) + path; }
  void setMode(Mode mode) { mode_ = mode; }

  // Every request's target and body, in the order they came.
  struct Request {
    std::string target;
    std::string body;
  };
  std::vector<Request> requests() const {
    std::lock_guard lock(mutex_);
    return requests_;
  }
  int requestCount() const { return static_cast<int>(requests().size()); }

 private:
  void acceptLoop() {
    while (!stopping_) {
      const int fd = ::accept4(listener_, nullptr, nullptr, SOCK_CLOEXEC);
      if (fd < 0) return;
      connections_.emplace_back([this, fd] { serve(fd); });
    }
  }

  // Waits for bytes, a quarter second at a time, until the peer is torn down.
  bool readSome(int fd, std::string& into) {
    char buffer[16384];
    while (!stopping_) {
      pollfd ready{.fd = fd, .events = POLLIN, .revents = 0};
      if (::poll(&ready, 1, 250) == 0) continue;
      const ssize_t n = ::recv(fd, buffer, sizeof buffer, 0);
      if (n <= 0) return false;
      into.append(buffer, static_cast<std::size_t>(n));
      return true;
    }
    return false;
  }

  bool readRequest(int fd, std::string& pending, Request& request) {
    std::size_t headerEnd;
    while ((headerEnd = pending.find("\r\n\r\n")) == std::string::npos) {
      if (!readSome(fd, pending)) return false;
    }
    const std::string head = pending.substr(0, headerEnd);
    std::size_t length = 0;
    for (const char* name : {"Content-Length: ", "content-length: "}) {
      const std::size_t at = head.find(name);
      if (at != std::string::npos) length = std::stoul(head.substr(at + std::char_traits<char>::length(name)));
    }
    while (pending.size() < headerEnd + 4 + length) {
      if (!readSome(fd, pending)) return false;
    }
    const std::size_t targetStart = head.find(' ') + 1;
    request.target = head.substr(targetStart, head.find(' ', targetStart) - targetStart);
    request.body = pending.substr(headerEnd + 4, length);
    pending.erase(0, headerEnd + 4 + length);
    return true;
  }

  static bool sendAll(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
      const ssize_t n = ::send(fd, bytes.data(), bytes.size(), MSG_NOSIGNAL);
      if (n <= 0) return false;
      bytes.remove_prefix(static_cast<std::size_t>(n));
    }
    return true;
  }

  static std::string answer(const std::string& status, const std::string& body, const std::string& extra = "") {
    return "HTTP/1.1 " + status + "\r\nContent-Length: " + std::to_string(body.size()) + "\r\n" + extra + "\r\n" + body;
  }

  // Answers until the client closes; false ends the connection.
  bool respond(int fd, Mode mode) {
    switch (mode) {
      case Mode::Accept: return sendAll(fd, answer("200 OK", ""));
      case Mode::Error:
        return sendAll(fd, answer("500 Internal Server Error", "Code: 27, e.displayText() = DB::Exception: Cannot parse input\n"));
      case Mode::Garbage: return sendAll(fd, answer("200 OK", "\x01\x02 not an insert's answer \xff"));
      case Mode::Redirect: return sendAll(fd, answer("302 Found", "", "Location: " + url("/elsewhere") + "\r\n"));
      case Mode::NotHttp: sendAll(fd, "SSH-2.0-OpenSSH_9.2\r\n\x00\x01\x02"); return false;
      case Mode::Huge: {
        if (!sendAll(fd, "HTTP/1.1 200 OK\r\nContent-Length: 1000000000000\r\n\r\n")) return false;
        const std::string block(64 * 1024, 'x');
        while (!stopping_ && sendAll(fd, block)) {
        }
        return false;
      }
      case Mode::Silent: {
        std::string ignored;
        while (readSome(fd, ignored)) {
        }
        return false;
      }
    }
    return false;
  }

  void serve(int fd) {
    std::string pending;
    Request request;
    while (!stopping_ && readRequest(fd, pending, request)) {
      {
        std::lock_guard lock(mutex_);
        requests_.push_back(request);
      }
      if (!respond(fd, mode_)) break;
    }
    ::close(fd);
  }

  std::atomic<Mode> mode_;
  std::atomic<bool> stopping_{false};
  int listener_ = -1;
  std::uint16_t port_ = 0;
  std::thread acceptor_;
  std::vector<std::thread> connections_;  // only the acceptor adds, before the destructor joins
  mutable std::mutex mutex_;
  std::vector<Request> requests_;
};

}  // namespace test_support
