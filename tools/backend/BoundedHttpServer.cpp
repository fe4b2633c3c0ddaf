#include "tools/backend/BoundedHttpServer.h"

#include <errno.h>
#include <netdb.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <thread>

namespace backend {

namespace {

using Clock = std::chrono::steady_clock;
using std::chrono::milliseconds;

// How often a waiting worker looks whether the server is stopping.
constexpr int kSliceMs = 100;
// Chunk framing a body may carry beyond its limit before the raw count refuses it; the
// decoded body is held to the exact limit once read (see BackendServer).
constexpr size_t kFramingSlack = 4096;
// Connections waiting to be accepted.
constexpr int kBacklog = 512;

enum class Refusal { None, Slow, TooManyHeaders, TooLarge };

// One connection's socket as the HTTP library reads it: every wait is bounded by the
// request's deadline and the stop flag; what arrives is counted against the limits.
class GuardedStream final : public httplib::Stream {
 public:
  GuardedStream(int sock, const HttpLimits& limits, const std::atomic<bool>& stopping)
      : sock_(sock), limits_(limits), stopping_(stopping) {}

  // Waits for the first byte of the next request: false when the connection stays idle past
  // the keep-alive time, is closed, or the server stops.
  bool WaitForRequest() {
    return Wait(POLLIN, Clock::now() + milliseconds(limits_.keepAliveMs)) == Waited::Ready;
  }
  // A request begins: its time starts now and nothing of it has been counted.
  void StartRequest() {
    deadline_ = Clock::now() + milliseconds(limits_.requestMs);
    refusal_ = Refusal::None;
    inHead_ = true;
    lines_ = 0;
    lineLength_ = 0;
    bodyBytes_ = 0;
  }
  Refusal refusal() const { return refusal_; }
  void Refuse(Refusal why) {
    if (refusal_ == Refusal::None) refusal_ = why;
  }

  bool is_readable() const override { return Wait(POLLIN, deadline_) == Waited::Ready; }
  bool is_writable() const override {
    return Wait(POLLOUT, Clock::now() + milliseconds(limits_.writeMs)) == Waited::Ready;
  }

  ssize_t read(char* ptr, size_t size) override {
    if (refusal_ != Refusal::None) return -1;
    switch (Wait(POLLIN, deadline_)) {
      case Waited::Ready:
        break;
      case Waited::TimedOut:
        Refuse(Refusal::Slow);
        return -1;
      case Waited::Ended:
        return -1;
    }
    ssize_t n;
    do n = ::recv(sock_, ptr, size, 0);
    while (n < 0 && errno == EINTR);
    if (n > 0) Count(ptr, size_t(n));
    return refusal_ == Refusal::None ? n : -1;
  }

  ssize_t write(const char* ptr, size_t size) override {
    if (!is_writable()) return -1;
    ssize_t n;
    do n = ::send(sock_, ptr, size, MSG_NOSIGNAL);
    while (n < 0 && errno == EINTR);
    return n;
  }

  void get_remote_ip_and_port(std::string& ip, int& port) const override {
    Address(&::getpeername, ip, port);
  }
  void get_local_ip_and_port(std::string& ip, int& port) const override {
    Address(&::getsockname, ip, port);
  }
  socket_t socket() const override { return sock_; }

 private:
  enum class Waited { Ready, TimedOut, Ended };
  // Waits until the socket is ready for events (or closed), the time is up or the server
  // stops (Ended, as for a failed socket).
  Waited Wait(short events, Clock::time_point until) const {
    while (!stopping_) {
      auto now = Clock::now();
      if (now >= until) return Waited::TimedOut;
      auto left = std::chrono::ceil<milliseconds>(until - now).count();
      pollfd p{sock_, events, 0};
      int got = ::poll(&p, 1, int(std::min<long long>(left, kSliceMs)));
      if (got > 0) return Waited::Ready;
      if (got < 0 && errno != EINTR) return Waited::Ended;
    }
    return Waited::Ended;
  }

  // Header lines until the empty line that ends the head, then body bytes.
  void Count(const char* data, size_t n) {
    for (size_t i = 0; i < n; ++i) {
      if (!inHead_) {
        bodyBytes_ += n - i;
        break;
      }
      char c = data[i];
      if (c == '\n') {
        if (lineLength_ == 0 && lines_ > 0) {
          inHead_ = false;
        } else if (lineLength_ > 0 && ++lines_ > limits_.maxHeaders + 1) {
          return Refuse(Refusal::TooManyHeaders);
        }
        lineLength_ = 0;
      } else if (c != '\r') {
        ++lineLength_;
      }
    }
    if (bodyBytes_ > limits_.maxBodyBytes + kFramingSlack) Refuse(Refusal::TooLarge);
  }

  void Address(int (*get)(int, sockaddr*, socklen_t*), std::string& ip, int& port) const {
    sockaddr_storage address{};
    socklen_t length = sizeof address;
    char host[NI_MAXHOST] = "";
    char service[NI_MAXSERV] = "";
    if (get(sock_, reinterpret_cast<sockaddr*>(&address), &length) != 0 ||
        getnameinfo(reinterpret_cast<sockaddr*>(&address), length, host, sizeof host, service,
                    sizeof service, NI_NUMERICHOST | NI_NUMERICSERV) != 0)
      return;
    ip = host;
    port = std::atoi(service);
  }

  int sock_;
  const HttpLimits& limits_;
  const std::atomic<bool>& stopping_;
  Clock::time_point deadline_ = Clock::now();
  Refusal refusal_ = Refusal::None;
  bool inHead_ = true;
  int lines_ = 0;
  size_t lineLength_ = 0;
  size_t bodyBytes_ = 0;
};

// The stream of the connection this worker serves, for the handlers that turn a refusal
// into its status.
thread_local GuardedStream* tStream = nullptr;

int StatusOf(Refusal refusal) {
  switch (refusal) {
    case Refusal::Slow:
      return 408;
    case Refusal::TooManyHeaders:
      return 431;
    case Refusal::TooLarge:
      return 413;
    case Refusal::None:
      break;
  }
  return 400;
}

}  // namespace

BoundedHttpServer::BoundedHttpServer(const HttpLimits& limits) : limits_(limits) {
  new_task_queue = [workers = std::max<size_t>(limits_.workers, 1)] {
    return new httplib::ThreadPool(workers);
  };
  set_payload_max_length(limits_.maxBodyBytes);
  set_tcp_nodelay(limits_.tcpNoDelay);
  set_keep_alive_max_count(std::max<size_t>(limits_.requestsPerConnection, 1));
  set_keep_alive_timeout(std::max(1, (limits_.keepAliveMs + 999) / 1000));

  // Before a byte of the body is read: a declared length past the limit, or an encoding
  // that would grow the body as it is decoded.
  set_pre_routing_handler([this](const httplib::Request& req, httplib::Response& res) {
    auto refuse = [&](int status) {
      if (tStream) tStream->Refuse(Refusal::TooLarge);
      res.status = status;
      res.set_header("Connection", "close");
      return HandlerResponse::Handled;
    };
    std::string encoding = req.get_header_value("Content-Encoding");
    if (!encoding.empty() && encoding != "identity") return refuse(415);
    if (req.has_header("Content-Length") &&
        req.get_header_value<uint64_t>("Content-Length") > limits_.maxBodyBytes)
      return refuse(413);
    return HandlerResponse::Unhandled;
  });
  // A request the stream refused answers why.
  set_error_handler(HandlerWithResponse([](const httplib::Request&, httplib::Response& res) {
    if (tStream && tStream->refusal() != Refusal::None && res.status == 400)
      res.status = StatusOf(tStream->refusal());
    return HandlerResponse::Unhandled;
  }));
}

int BoundedHttpServer::Bind(const std::string& host, int port) {
  int bound = port == 0 ? bind_to_any_port(host) : (bind_to_port(host, port) ? port : -1);
  if (bound > 0) ::listen(svr_sock_, kBacklog);  // listening again widens the queue
  return bound;
}

bool BoundedHttpServer::Serve() {
  serving_ = true;
  bool ok = !stopping_ && listen_after_bind();
  served_ = true;
  return ok;
}

void BoundedHttpServer::Stop() {
  stopping_ = true;
  // The library's stop reaches only a server already listening: wait for a Serve that has
  // begun to get there, or to give up.
  while (serving_ && !served_ && !is_running()) std::this_thread::yield();
  stop();
}

bool BoundedHttpServer::process_and_close_socket(socket_t sock) {
  if (limits_.tcpNoDelay) {
    int one = 1;
    ::setsockopt(sock, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);
  }
  GuardedStream stream(sock, limits_, stopping_);
  tStream = &stream;
  bool ok = true;
  for (size_t left = std::max<size_t>(limits_.requestsPerConnection, 1); left > 0; --left) {
    if (stopping_ || svr_sock_ == INVALID_SOCKET || !stream.WaitForRequest()) break;
    stream.StartRequest();
    bool closed = false;
    ok = process_request(stream, left == 1, closed, nullptr);
    if (!ok || closed || stream.refusal() != Refusal::None) break;
  }
  tStream = nullptr;
  ::shutdown(sock, SHUT_RDWR);
  ::close(sock);
  return ok;
}

}  // namespace backend
