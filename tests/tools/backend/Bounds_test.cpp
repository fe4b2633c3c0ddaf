// The backend under hostile and slow clients: bodies past the limit whatever their encoding,
// floods of headers, clients that trickle a request, a busy database.

#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <poll.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "tests/tools/backend/BackendTest.h"

namespace backend {
namespace {

using Clock = std::chrono::steady_clock;

// A TCP connection to the backend that writes whatever a test wants, however slowly.
class RawClient {
 public:
  explicit RawClient(int port) {
    fd_ = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(uint16_t(port));
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    connected_ = ::connect(fd_, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
  }
  ~RawClient() { ::close(fd_); }
  bool connected() const { return connected_; }

  bool Send(const std::string& bytes) {
    return ::send(fd_, bytes.data(), bytes.size(), MSG_NOSIGNAL) == ssize_t(bytes.size());
  }
  // Something (a reply or the end of the connection) is there to read.
  bool Answered() const {
    pollfd p{fd_, POLLIN, 0};
    return ::poll(&p, 1, 0) > 0;
  }
  // What arrives until the connection ends or limitMs pass.
  std::string Read(int limitMs) {
    std::string out;
    auto until = Clock::now() + std::chrono::milliseconds(limitMs);
    char buffer[4096];
    while (Clock::now() < until) {
      pollfd p{fd_, POLLIN, 50};
      if (::poll(&p, 1, 50) <= 0) continue;
      ssize_t n = ::recv(fd_, buffer, sizeof buffer, 0);
      if (n <= 0) break;
      out.append(buffer, size_t(n));
    }
    return out;
  }
  // The status of the first reply line, or 0.
  static int Status(const std::string& reply) {
    return reply.rfind("HTTP/1.1 ", 0) == 0 ? std::atoi(reply.c_str() + 9) : 0;
  }

 private:
  int fd_ = -1;
  bool connected_ = false;
};

std::string Chunk(size_t size) {
  char head[32];
  std::snprintf(head, sizeof head, "%zx\r\n", size);
  return head + std::string(size, 'a') + "\r\n";
}

class BoundsTest : public BackendTest {
 protected:
  void Adjust(BackendSettings& settings) override {
    settings.limits.workers = 4;
    settings.limits.requestMs = 500;
    settings.busyTimeoutMs = 100;
  }
};

TEST_F(BoundsTest, BodiesPastTheLimitAreRefusedWhateverTheirEncodingBeforeTheyAreRead) {
  const std::string form = "Content-Type: application/x-www-form-urlencoded\r\n";
  struct Case {
    const char* what;
    std::string head;
    bool chunked;  // then 16 KiB chunks follow, up to 4 MiB, with no last chunk
    int status;
  } cases[] = {
      {"chunked, known route",
       "POST /auth/loginWithGoogle HTTP/1.1\r\nHost: b\r\nTransfer-Encoding: chunked\r\n" + form,
       true, 413},
      {"chunked, unknown route",
       "POST /no/such/route HTTP/1.1\r\nHost: b\r\n"
       "Transfer-Encoding: chunked\r\n",
       true, 413},
      {"chunked, form post",
       "POST /forms/login HTTP/1.1\r\nHost: b\r\nTransfer-Encoding: chunked\r\n" + form, true, 413},
      {"declared 1 GB",
       "POST /user/changeTag HTTP/1.1\r\nHost: b\r\nContent-Length: 1000000000\r\n" + form, false,
       413},
      {"declared 1 GB on a GET", "GET /news HTTP/1.1\r\nHost: b\r\nContent-Length: 1000000000\r\n",
       false, 413},
      {"compressed",
       "POST /auth/loginWithGoogle HTTP/1.1\r\nHost: b\r\nContent-Length: 4\r\n"
       "Content-Encoding: gzip\r\n" +
           form,
       false, 415},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    RawClient client(port_);
    ASSERT_TRUE(client.connected());
    ASSERT_TRUE(client.Send(c.head + "\r\n"));
    // The body never ends: only a refusal on the way answers it.
    for (size_t sent = 0; c.chunked && sent < 4u << 20 && !client.Answered(); sent += 16384)
      if (!client.Send(Chunk(16384))) break;
    std::string reply = client.Read(2000);
    EXPECT_EQ(RawClient::Status(reply), c.status) << reply.substr(0, 200);
  }
  // Decoded, a chunked body is held to the exact limit too, in one piece or many.
  for (size_t piece : {size_t(70000), size_t(7000)}) {
    RawClient client(port_);
    std::string body;
    for (size_t left = 70000; left > 0; left -= std::min(left, piece))
      body += Chunk(std::min(left, piece));
    client.Send("POST /auth/loginWithGoogle HTTP/1.1\r\nHost: b\r\nTransfer-Encoding: chunked\r\n" +
                form + "\r\n" + body + "0\r\n\r\n");
    EXPECT_EQ(RawClient::Status(client.Read(2000)), 413) << piece;
  }
  EXPECT_EQ(Get("forms/version").body, "7");
}

TEST_F(BoundsTest, AFloodOfHeadersIsRefused) {
  RawClient client(port_);
  std::string head = "GET /forms/version HTTP/1.1\r\nHost: b\r\n";
  for (int i = 0; i < 200; ++i) head += "X-Pad-" + std::to_string(i) + ": 1\r\n";
  client.Send(head + "\r\n");
  EXPECT_EQ(RawClient::Status(client.Read(2000)), 431);

  RawClient fine(port_);
  head = "GET /forms/version HTTP/1.1\r\nHost: b\r\n";
  for (int i = 0; i < 40; ++i) head += "X-Pad-" + std::to_string(i) + ": 1\r\n";
  fine.Send(head + "Connection: close\r\n\r\n");
  EXPECT_EQ(RawClient::Status(fine.Read(2000)), 200);
}

// Clients that send one header line now and then, more of them than there are workers.
class Tricklers {
 public:
  Tricklers(int port, int count) {
    for (int i = 0; i < count; ++i) {
      clients_.push_back(std::make_unique<RawClient>(port));
      clients_.back()->Send("GET /news?language=0&perPage=1 HTTP/1.1\r\n");
    }
    thread_ = std::thread([this] {
      for (int line = 0; !stop_; ++line) {
        for (auto& c : clients_) c->Send("X-Slow-" + std::to_string(line) + ": 1\r\n");
        std::this_thread::sleep_for(std::chrono::milliseconds(150));
      }
    });
  }
  ~Tricklers() {
    stop_ = true;
    thread_.join();
  }
  // Every trickler got an answer or lost its connection.
  bool AllRefused() {
    for (auto& c : clients_)
      if (!c->Answered()) return false;
    return true;
  }

 private:
  std::vector<std::unique_ptr<RawClient>> clients_;
  std::atomic<bool> stop_{false};
  std::thread thread_;
};

TEST_F(BoundsTest, SlowClientsCannotHoldEveryWorker) {
  Tricklers slow(port_, 8);  // two per worker
  std::this_thread::sleep_for(std::chrono::milliseconds(100));
  HttpRequest r;
  r.url = "http://127.0.0.1:" + std::to_string(port_) + "/forms/version";
  r.totalTimeoutMs = 4000;
  HttpResult reply = Send(r);
  EXPECT_EQ(reply.status, 200) << reply.error;
  EXPECT_EQ(reply.body, "7");
  // and every slow one was refused in its time.
  auto until = Clock::now() + std::chrono::seconds(2);
  while (!slow.AllRefused() && Clock::now() < until)
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  EXPECT_TRUE(slow.AllRefused());
}

TEST_F(BoundsTest, ABusyDatabaseIsNotADuplicate) {
  sqlite3* other = nullptr;
  ASSERT_EQ(sqlite3_open(dbPath_.c_str(), &other), SQLITE_OK);
  ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE; DELETE FROM news;", nullptr, nullptr, nullptr),
            SQLITE_OK);
  std::string code = Code("p1");
  HttpResult busy = Post("auth/loginWithGoogle", {{"token_google", code}, {"nickname", "Torv"}});
  EXPECT_EQ(busy.status, 503) << busy.body;
  EXPECT_EQ(
      Post("forms/register",
           {{"gameId", "1"}, {"token_google", Code("p1")}, {"userId", "p1"}, {"userName", "Torv"}})
          .status,
      503);
  sqlite3_exec(other, "ROLLBACK;", nullptr, nullptr, nullptr);
  sqlite3_close(other);
  // The code was never spent: the same one goes through, and only then is it used.
  HttpResult done = Post("auth/loginWithGoogle", {{"token_google", code}, {"nickname", "Torv"}});
  EXPECT_EQ(done.status, 200) << done.body;
  ExpectFieldError(Post("auth/loginWithGoogle", {{"token_google", code}}), 422, "token_google", 3);
}

// The program ends within a moment of SIGTERM, however many clients are trickling requests.
TEST(WebBackendProgram, StopsAtOnceOnSigtermUnderSlowClients) {
  pid_t pid = 0;
  int port = SpawnWebBackend(pid);
  ASSERT_GT(port, 0);

  Tricklers slow(port, 40);
  std::this_thread::sleep_for(std::chrono::milliseconds(300));
  kill(pid, SIGTERM);
  int status = 0;
  pid_t ended = 0;
  auto until = Clock::now() + std::chrono::seconds(3);
  while ((ended = waitpid(pid, &status, WNOHANG)) == 0 && Clock::now() < until)
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  if (ended == 0) {
    kill(pid, SIGKILL);
    waitpid(pid, &status, 0);
  }
  EXPECT_EQ(ended, pid) << "still running 3 s after SIGTERM";
}

}  // namespace
}  // namespace backend
