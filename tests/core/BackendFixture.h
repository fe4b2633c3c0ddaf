#pragma once
// The web backend stand-in in this process on a loopback port, with a client world whose
// REST and form clients point at it and whose sign-in asks the sign-in stand-in beside it.

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <ctime>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <thread>

#include <unistd.h>

#include "core/backend/DBControllers.h"
#include "core/backend/DBConx.h"
#include "core/backend/PHPManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/PreferenceStore.h"
#include "engine/core/World.h"
#include "engine/http/HttpService.h"
#include "engine/platform/SignIn.h"
#include "tests/tools/backend/LocalBackend.h"
#include "tools/backend/BackendServer.h"
#include "tools/signin/ServerAuthCode.h"

class BackendFixture : public ::testing::Test {
 protected:
  static constexpr const char* kKey = "client-flow-test-key-0123456789";

  void SetUp() override {
    ASSERT_TRUE(local_.Start([](backend::BackendSettings& settings) {
      settings.authKey = kKey;
      settings.serverVersion = 5;
    }));
    server_ = &local_.server();
    port_ = local_.port();
    StartClient();
  }
  // A fresh client world on prefs (an in-memory store when null), pointed at the stand-ins.
  void StartClient(std::unique_ptr<engine::PreferenceStore> prefs = nullptr) {
    world_.reset();
    world_ = std::make_unique<engine::World>();
    if (prefs) world_->SetPrefs(std::move(prefs));
    auto* o = world_->CreateObject("Backend");
    conx_ = o->AddComponent<DBConx>();
    conx_->baseURL = "http://127.0.0.1:" + std::to_string(port_) + "/";
    DBConx::instance = conx_;
    signIn_ = &world_->Service<engine::SignIn>();
    signIn_->SetServiceUrl(conx_->baseURL + "signin/");
    signIn_->SetFailing(false);
  }
  void TearDown() override {
    world_.reset();
    local_.Stop();
  }

  // Steps frames until done holds or nothing is in flight any more.
  void StepUntil(const std::function<bool()>& done) {
    auto& http = world_->Service<engine::HttpService>();
    for (int i = 0; i < 20000 && !done(); ++i) {
      world_->Step(1.f / 60);
      if (http.InFlight() > 0) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
  }
  // Authenticates the local player with the sign-in stand-in; false when it was refused.
  bool SignInNow() {
    std::optional<bool> got;
    signIn_->Authenticate([&](bool ok) { got = ok; });
    StepUntil([&] { return got.has_value(); });
    return got.value_or(false);
  }
  // A fresh one-time code from the sign-in stand-in; empty when it gave none.
  std::string Code() {
    std::optional<std::string> got;
    signIn_->RequestServerAuthCode([&](const std::string& code) { got = code; });
    StepUntil([&] { return got.has_value(); });
    return got.value_or("");
  }
  // Registers player under nickname through the client's own controller and logs it in,
  // each with a fresh one-time code from the test key.
  void RegisterAndLogIn(const std::string& player, const std::string& nickname) {
    auto* auth = conx_->gameObject()->AddComponent<DBAuthController>();
    const auto code = [&] {
      return signin::ServerAuthCode::Mint(kKey, player, "desk",
                                          static_cast<int64_t>(std::time(nullptr)));
    };
    bool done = false;
    auth->Register(
        code(), nickname, [&](const DBUser*) { done = true; }, [&](auto&) { done = true; });
    StepUntil([&] { return done; });
    done = false;
    auth->Login(
        code(), [&](const DBUser&) { done = true; }, [&](auto&) { done = true; });
    StepUntil([&] { return done; });
  }
  void StepWhileBusy() {
    auto& http = world_->Service<engine::HttpService>();
    StepUntil([&] { return http.InFlight() == 0; });
    world_->Step(1.f / 60);
  }

  LocalBackend local_;
  backend::BackendServer* server_ = nullptr;
  int port_ = 0;
  std::unique_ptr<engine::World> world_;
  DBConx* conx_ = nullptr;
  engine::SignIn* signIn_ = nullptr;
};
