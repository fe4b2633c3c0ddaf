#pragma once
// The web backend stand-in on a loopback port of its own, spoken to through the engine's HTTP
// client, for the backend's test suites.

#include <gtest/gtest.h>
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
#include "tools/backend/BackendServer.h"
#include "tools/signin/ServerAuthCode.h"

namespace backend {

using engine::FormField;
using engine::HttpMethod;
using engine::HttpRequest;
using engine::HttpResult;

inline constexpr const char* kKey = "backend-test-key-0123456789";

inline int64_t WallNow() {
  return std::chrono::duration_cast<std::chrono::seconds>(
             std::chrono::system_clock::now().time_since_epoch())
      .count();
}

class BackendTest : public ::testing::Test {
 protected:
  // Settings a test changes before the server starts.
  virtual void Adjust(BackendSettings&) {}

  void SetUp() override {
    char name[] = "/tmp/backend-test-XXXXXX";
    int fd = mkstemp(name);
    ASSERT_GE(fd, 0);
    close(fd);
    dbPath_ = name;
    BackendSettings settings;
    settings.dbPath = dbPath_;
    settings.authKey = kKey;
    settings.serverVersion = 7;
    Adjust(settings);
    server_ = BackendServer::Create(settings);
    ASSERT_TRUE(server_);
    port_ = server_->Bind();
    ASSERT_GT(port_, 0);
    thread_ = std::thread([this] { server_->Run(); });
  }
  void TearDown() override {
    world_.reset();  // closes the client's connections before the server stops
    if (server_) server_->Stop();
    if (thread_.joinable()) thread_.join();
    server_.reset();
    for (const char* suffix : {"", "-wal", "-shm"}) std::remove((dbPath_ + suffix).c_str());
  }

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
    Post("auth/loginWithGoogle", {{"token_google", Code(player)}, {"nickname", nickname}});
    HttpResult login = Post("auth/loginWithGoogle", {{"token_google", Code(player)}});
    EXPECT_EQ(login.status, 200) << login.body;
    return nlohmann::json::parse(login.body, nullptr, false).value("token", "");
  }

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

  std::string dbPath_;
  std::unique_ptr<BackendServer> server_;
  int port_ = 0;
  std::thread thread_;
  std::unique_ptr<engine::World> world_ = std::make_unique<engine::World>();
};

}  // namespace backend
