/*
 * Starts a private LocalBackend for a test and talks to it over real HTTP from an engine World, so
 * assertions see the status and body a client would get. SetUp brings the server up with a fixed
 * key and version; Post and Get build requests and hand them to Send, which steps the world until
 * the reply is in. Code and SignUp supply the identities, signed with the server's key.
 * SpawnWebBackend stands apart from the fixture and runs the built program as a child process.
 */
#pragma once
// The web backend stand-in on a loopback port of its own, spoken to through the engine's HTTP
// client, for the backend's test suites.

#include <gtest/gtest.h>
#include <spawn.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/World.h"
#include "engine/http/HttpService.h"
#include "tests/tools/backend/LocalBackend.h"
#include "tools/backend/BackendServer.h"
#include "tools/signin/ServerAuthCode.h"

extern char** environ;

namespace backend {

using engine::FormField;
using engine::HttpMethod;
using engine::HttpRequest;
using engine::HttpResult;

// SetUp gives this key to the server and Code signs with it; a code signed with another key is
// refused.
inline constexpr const char* kKey = "backend-test-key-0123456789";

inline int64_t WallNow() {
  return std::chrono::duration_cast<std::chrono::seconds>(
             std::chrono::system_clock::now().time_since_epoch())
      .count();
}

// The webbackend program started with "--port 0" and the environment plus extraEnv; the port
// it printed, or 0. Its process id goes to pid.
inline int SpawnWebBackend(pid_t& pid, const std::vector<std::string>& extraEnv = {}) {
  // The child writes to out[1] as its standard output, and the parent reads the port line from
  // out[0].
  int out[2];
  if (pipe(out) != 0) return 0;
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, out[1], 1);
  posix_spawn_file_actions_addclose(&actions, out[0]);
  std::string program = GAME_BINARY_DIR "/tools/backend/webbackend";
  std::vector<std::string> env = extraEnv;
  for (char** e = environ; *e; ++e) env.emplace_back(*e);
  // The pointers are taken once env is complete, because a growing vector may move its strings and
  // leave them dangling.
  std::vector<char*> envp;
  for (auto& e : env) envp.push_back(e.data());
  envp.push_back(nullptr);
  char* argv[] = {program.data(), const_cast<char*>("--port"), const_cast<char*>("0"), nullptr};
  int spawned = posix_spawn(&pid, program.c_str(), &actions, nullptr, argv, envp.data());
  posix_spawn_file_actions_destroy(&actions);
  // The parent must drop its copy of the write end, or the read below would never see end of file
  // if the child died without printing.
  close(out[1]);
  std::string line;
  char c;
  while (spawned == 0 && read(out[0], &c, 1) == 1 && c != '\n') line.push_back(c);
  close(out[0]);
  // atoi gives 0 for an empty line, so a child that exits before printing reads like a failed
  // spawn.
  return spawned == 0 ? std::atoi(line.c_str()) : 0;
}

class BackendTest : public ::testing::Test {
 protected:
  // Settings a test changes before the server starts.
  virtual void Adjust(BackendSettings&) {}

  void SetUp() override {
    // Adjust runs last, so a test can override even the key and version set here.
    ASSERT_TRUE(local_.Start([this](BackendSettings& settings) {
      settings.authKey = kKey;
      settings.serverVersion = 7;
      Adjust(settings);
    }));
    server_ = &local_.server();
    port_ = local_.port();
    dbPath_ = local_.dbPath();
  }
  void TearDown() override {
    world_.reset();  // closes the client's connections before the server stops
    local_.Stop();
  }

  // Waits at most 20000 rounds of at least 1 ms, so some 20 seconds or more; with no reply by then
  // the result keeps its default values.
  HttpResult Send(HttpRequest r) {
    auto& http = world_->Service<engine::HttpService>();
    HttpResult out;
    http.Send(std::move(r), [&](const HttpResult& got) { out = got; });
    for (int i = 0; i < 20000 && http.InFlight() > 0; ++i) {
      world_->Step(1.f / 60);
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return out;
  }
  HttpResult Post(const std::string& path, std::vector<FormField> fields,
                  const std::string& token = "") {
    HttpRequest r;
    r.method = HttpMethod::Post;
    r.url = "http://127.0.0.1:" + std::to_string(port_) + "/" + path;
    r.headers = {{"Content-Type", "application/json"}, {"Accept", "application/json"}};
    // An empty token sends no Authorization header at all, which is how tests make a request
    // without a login.
    if (!token.empty()) r.headers.push_back({"Authorization", "Bearer " + token});
    r.form = std::move(fields);
    return Send(std::move(r));
  }
  HttpResult Get(const std::string& pathAndQuery) {
    HttpRequest r;
    r.url = "http://127.0.0.1:" + std::to_string(port_) + "/" + pathAndQuery;
    return Send(std::move(r));
  }

  // A code as the sign-in stand-in mints it, for the player on a device.
  static std::string Code(const std::string& player, const std::string& device = "desk-1") {
    return signin::ServerAuthCode::Mint(kKey, player, device, WallNow());
  }
  // Registers the player with a nickname and logs in; returns the bearer token.
  std::string SignUp(const std::string& player, const std::string& nickname) {
    // Registering returns no token, so a second post with a new code and no nickname does the
    // login.
    Post("auth/loginWithGoogle", {{"token_google", Code(player)}, {"nickname", nickname}});
    HttpResult login = Post("auth/loginWithGoogle", {{"token_google", Code(player)}});
    EXPECT_EQ(login.status, 200) << login.body;
    return nlohmann::json::parse(login.body, nullptr, false).value("token", "");
  }

  // Checks three separate numbers: the HTTP status, the body's own code 422, and the code of the
  // single field error. The body may be bare or wrapped in "data". A failing ASSERT leaves only
  // this helper, and the calling test goes on.
  static void ExpectFieldError(const HttpResult& r, int status, const std::string& field,
                               int code) {
    EXPECT_EQ(r.status, status) << r.body;
    auto body = nlohmann::json::parse(r.body, nullptr, false);
    if (body.contains("data")) body = body["data"];
    ASSERT_TRUE(body.is_object()) << r.body;
    EXPECT_EQ(body.value("code", 0), 422) << r.body;
    ASSERT_EQ(body["errors"].size(), 1u) << r.body;
    EXPECT_EQ(body["errors"][0].value("field", ""), field) << r.body;
    EXPECT_EQ(body["errors"][0].value("code", 0), code) << r.body;
  }

  LocalBackend local_;
  std::string dbPath_;
  BackendServer* server_ = nullptr;
  int port_ = 0;
  std::unique_ptr<engine::World> world_ = std::make_unique<engine::World>();
};

}  // namespace backend
