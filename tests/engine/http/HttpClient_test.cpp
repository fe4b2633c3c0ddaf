/*
 * Drives HttpService through a World against servers on loopback. A test fills in a request, and
 * Run sends it and steps the world until the completion has copied the result out. The echo route
 * turns what arrived into the reply body, so one string comparison checks the whole request.
 * Requests to the gate route stay in flight until Open is called, which lets a test change the
 * world while they wait.
 */
#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <httplib.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <future>
#include <thread>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/http/HttpService.h"

namespace engine {
namespace {

// A loopback socket bound to a free port; listening (but never accepting) when asked.
struct RawSocket {
  int fd = -1;
  int port = 0;
  explicit RawSocket(bool listening) {
    fd = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // The port is still 0 here, so the system picks a free one; getsockname reads it back in
    // network byte order.
    bind(fd, reinterpret_cast<sockaddr*>(&a), sizeof a);
    socklen_t n = sizeof a;
    getsockname(fd, reinterpret_cast<sockaddr*>(&a), &n);
    port = ntohs(a.sin_port);
    // A socket that is bound but not listening refuses connections, and holding it open keeps the
    // port from being given to another process meanwhile.
    if (listening) listen(fd, 1);
  }
  ~RawSocket() { close(fd); }
};

// A small server that shows what arrived: the body, the content type and the
// "Authorization" and "Accept" headers, one per line.
class EchoServer {
 public:
  EchoServer() {
    server_.Post("/echo", [](const httplib::Request& req, httplib::Response& res) {
      res.set_content("type=" + req.get_header_value("Content-Type") +
                          "\nauth=" + req.get_header_value("Authorization") +
                          "\naccept=" + req.get_header_value("Accept") + "\nbody=" + req.body,
                      "text/plain");
    });
    server_.Get(R"(/status/(\d+))", [](const httplib::Request& req, httplib::Response& res) {
      res.status = std::stoi(req.matches[1]);
      res.set_header("X-Reply", "yes");
      res.set_content("status body", "text/plain");
    });
    server_.Get("/big", [](const httplib::Request&, httplib::Response& res) {
      // One byte over the limit, the smallest reply that has to be turned down.
      res.set_content(std::string(HttpClient::kMaxReplyBytes + 1, 'x'), "text/plain");
    });
    server_.Get("/gate", [this](const httplib::Request&, httplib::Response& res) {
      // Blocks a server thread until Open. The future is shared, so several requests can wait on
      // it at once.
      gate_.wait();
      res.set_content("late", "text/plain");
    });
    // Binding happens before the thread starts, so the port is known and Url works as soon as the
    // constructor returns.
    port_ = server_.bind_to_any_port("127.0.0.1");
    thread_ = std::thread([this] { server_.listen_after_bind(); });
  }
  ~EchoServer() {
    // Handlers still waiting at the gate must be let go first, or the join below would wait for
    // them forever.
    Open();
    server_.stop();
    thread_.join();
  }
  std::string Url(const std::string& path) const {
    return "http://127.0.0.1:" + std::to_string(port_) + path;
  }
  void Open() {
    // A promise takes its value only once and throws the second time; the destructor calls this
    // again after a test has opened the gate.
    if (!opened_) gateOpen_.set_value();
    opened_ = true;
  }

 private:
  httplib::Server server_;
  int port_ = 0;
  std::thread thread_;
  std::promise<void> gateOpen_;
  // Built from gateOpen_, so it has to be declared after it: members are initialised in
  // declaration order.
  std::shared_future<void> gate_ = gateOpen_.get_future().share();
  bool opened_ = false;
};

class HttpClientTest : public ::testing::Test {
 protected:
  HttpService& http() { return world_.Service<HttpService>(); }

  // Steps the world until nothing is in flight (bounded, in case of a fault).
  void StepUntilIdle() {
    // Each turn sleeps at least a millisecond, so the bound is 20 seconds or more of real time.
    for (int i = 0; i < 20000 && http().InFlight() > 0; ++i) {
      world_.Step(1.f / 60);
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
  }

  // Makes the asynchronous Send look synchronous. The completion writes to the locals by
  // reference, so the world is stepped here, before they go out of scope.
  HttpResult Run(HttpRequest request) {
    HttpResult out;
    bool called = false;
    http().Send(std::move(request), [&](const HttpResult& r) {
      out = r;
      called = true;
    });
    StepUntilIdle();
    EXPECT_TRUE(called);
    return out;
  }

  EchoServer echo_;  // made first and gone last, after the client's connections
  World world_;
};

// Duplicate names stay, so z appears twice. A space becomes %20 rather than a plus, and escaping
// works byte by byte: ç is C3 A7 in UTF-8 and gives %C3%A7.
TEST(FormEncoding, KeepsOrderAndEmptyValuesAndEscapesReservedAndAccentedText) {
  struct Case {
    std::vector<FormField> fields;
    std::string expected;
  } cases[] = {
      {{{"userId", "7"}, {"gameId", "2"}}, "userId=7&gameId=2"},
      {{{"z", "1"}, {"a", "2"}, {"z", "3"}}, "z=1&a=2&z=3"},
      {{{"empty", ""}, {"next", "x"}}, "empty=&next=x"},
      {{{"q", "a&b=c+d e%f/g?h#i"}}, "q=a%26b%3Dc%2Bd%20e%25f%2Fg%3Fh%23i"},
      {{{"nome", "Ação ñ"}}, "nome=A%C3%A7%C3%A3o%20%C3%B1"},
      {{{"a b", "-._~"}}, "a%20b=-._~"},
      {{}, ""},
  };
  for (const auto& c : cases) EXPECT_EQ(EncodeForm(c.fields), c.expected);
}

TEST_F(HttpClientTest, FormPostSendsTheEncodedFieldsWithTheFormContentType) {
  HttpRequest r;
  r.method = HttpMethod::Post;
  r.url = echo_.Url("/echo");
  // The form's own content type has to win over the JSON one given here, while Accept passes
  // through unchanged.
  r.headers = {{"Content-Type", "application/json"}, {"Accept", "application/json"}};
  r.form = std::vector<FormField>{{"nickname", "Zé & co"}, {"tag", ""}, {"a", "1"}};
  HttpResult result = Run(r);
  ASSERT_EQ(result.outcome, HttpOutcome::Replied);
  EXPECT_EQ(result.status, 200);
  EXPECT_EQ(result.body,
            "type=application/x-www-form-urlencoded\nauth=\naccept=application/json\n"
            "body=nickname=Z%C3%A9%20%26%20co&tag=&a=1");
}

TEST_F(HttpClientTest, RawBodyAndStatusAndHeadersArriveAsSent) {
  HttpRequest post;
  post.method = HttpMethod::Post;
  post.url = echo_.Url("/echo");
  post.headers = {{"Content-Type", "application/json"}};
  post.body = R"({"nome":"Ação"})";
  EXPECT_EQ(Run(post).body, "type=application/json\nauth=\naccept=*/*\nbody={\"nome\":\"Ação\"}");

  HttpRequest get;
  get.url = echo_.Url("/status/422");
  HttpResult result = Run(get);
  // An error status still counts as a reply: the outcome tells that an answer came, not that the
  // server was content.
  ASSERT_TRUE(result.replied());
  EXPECT_EQ(result.status, 422);
  EXPECT_EQ(result.body, "status body");
  // Sent as "X-Reply"; the lookup ignores case.
  EXPECT_EQ(result.Header("x-reply"), "yes");
}

TEST_F(HttpClientTest, RefusedConnectionTimeOutAndOversizedReplyGiveNoReply) {
  RawSocket closedPort(false);
  RawSocket silent(true);  // accepts connections into its backlog, never answers
  struct Case {
    std::string url;
    // Tells the cases apart: the silent socket ends only by its 200 ms, as the system completes
    // the handshake from the backlog, while the others should end long before their limits.
    long totalTimeoutMs;
  } cases[] = {
      {"http://127.0.0.1:" + std::to_string(closedPort.port) + "/x", 5000},
      {"http://127.0.0.1:" + std::to_string(silent.port) + "/x", 200},
      {echo_.Url("/big"), 20000},
  };
  for (const auto& c : cases) {
    HttpRequest r;
    r.url = c.url;
    r.totalTimeoutMs = c.totalTimeoutMs;
    HttpResult result = Run(r);
    EXPECT_EQ(result.outcome, HttpOutcome::NoReply) << c.url;
    // Holds for the oversized reply too, though its server did answer: nothing partial is handed
    // on.
    EXPECT_EQ(result.status, 0);
    EXPECT_TRUE(result.body.empty());
    EXPECT_FALSE(result.error.empty());
  }
}

TEST_F(HttpClientTest, CompletionForADestroyedOwnerIsDropped) {
  GameObject* gone = world_.CreateObject("gone");
  GameObject* kept = world_.CreateObject("kept");
  int goneCalls = 0, keptCalls = 0;
  HttpRequest r;
  r.url = echo_.Url("/gate");
  http().Send(r, gone, [&](const HttpResult&) { ++goneCalls; });
  http().Send(r, kept, [&](const HttpResult&) { ++keptCalls; });
  world_.StepFrames(5, 1.f / 60);  // both requests are waiting at the server
  world_.Destroy(gone);
  // The owner is gone before the gate opens, so its reply can only arrive afterwards. The kept
  // object's call shows that replies did come.
  world_.Step(1.f / 60);
  echo_.Open();
  StepUntilIdle();
  EXPECT_EQ(goneCalls, 0);
  EXPECT_EQ(keptCalls, 1);
}

TEST_F(HttpClientTest, BearerTokenGoesOnlyOverHttpsOrToLoopback) {
  std::vector<std::string> logged;
  int sink = log::AddSink([&](log::Level, std::string_view line) { logged.emplace_back(line); });
  const std::string token = "Bearer s3cr3t-t0ken-value-123456";
  // The last host begins with the digits of the loopback address but is an ordinary name, so
  // comparing prefixes is not enough.
  for (const char* url : {"http://example.com/user/changeTag", "http://10.0.0.1:8080/x",
                          "http://127.0.0.1.example.com/x"}) {
    HttpRequest r;
    r.method = HttpMethod::Post;
    r.url = url;
    r.headers = {{"Authorization", token}};
    HttpResult result = Run(r);
    EXPECT_EQ(result.outcome, HttpOutcome::Refused) << url;
    EXPECT_NE(result.error.find("bearer"), std::string::npos);
  }
  HttpRequest loopback;
  loopback.method = HttpMethod::Post;
  loopback.url = echo_.Url("/echo");
  loopback.headers = {{"Authorization", token}};
  EXPECT_EQ(Run(loopback).body, "type=\nauth=" + token + "\naccept=*/*\nbody=");
  // The sink writes to the local vector and must be removed before that goes out of scope.
  log::RemoveSink(sink);
  for (const auto& line : logged) EXPECT_EQ(line.find("s3cr3t"), std::string::npos) << line;
}

TEST_F(HttpClientTest, MalformedRequestsAreRefusedOnTheNextPoll) {
  auto make = [&](std::string url, HttpMethod m = HttpMethod::Get) {
    HttpRequest r;
    r.url = std::move(url);
    r.method = m;
    return r;
  };
  std::vector<HttpRequest> bad = {make("ftp://127.0.0.1/file"), make("not an address"),
                                  make("file:///etc/passwd")};
  bad.push_back(make(echo_.Url("/echo"), HttpMethod::Post));
  // A line break inside a value would start a header of its own.
  bad.back().headers = {{"X-Evil", "a\r\nInjected: yes"}};
  bad.push_back(make(echo_.Url("/echo")));
  bad.back().body = "a GET with a body";
  bad.push_back(make(echo_.Url("/echo"), HttpMethod::Post));
  // Body and form together are refused, since only one of them can be the content.
  bad.back().body = "x";
  bad.back().form = std::vector<FormField>{{"a", "b"}};
  for (auto& r : bad) {
    bool called = false;
    HttpResult result;
    http().Send(r, [&](const HttpResult& got) {
      called = true;
      result = got;
    });
    EXPECT_FALSE(called) << r.url;  // never from inside Send
    StepUntilIdle();
    EXPECT_TRUE(called) << r.url;
    EXPECT_EQ(result.outcome, HttpOutcome::Refused) << r.url;
  }
}

}  // namespace
}  // namespace engine
