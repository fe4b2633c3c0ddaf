/*
 * Polls the developer keys each frame and forwards them to the network client. Every send goes
 * through Connected, so without a live connection a press only leaves a log line. The developer
 * setting is tested in Update alone; a direct call to the other methods skips it.
 */
#include "economy/events/JokenPoManager.h"

#include "core/DeveloperComponents.h"
#include "core/StaticComponents.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "multiplayer/connection/NetworkClient.h"

void JokenPoManager::Update() {
  engine::World& world = gameObject()->world();
  if (!DeveloperSettings::On(world)) return;
  auto& input = world.Service<engine::Input>();
  if (input.GetKeyDown(engine::KeyCode::F9)) Register();
  if (input.GetKeyDown(engine::KeyCode::F10)) DeRegister();
  if (input.GetKeyDown(engine::KeyCode::F11)) DoJokenPo();
}

NetworkClient* JokenPoManager::Connected() const {
  NetworkClient* client = networkClient.Get();
  // The locator's client is not stored in networkClient, so each call looks it up afresh.
  if (!client)
    if (StaticComponents* s = StaticComponents::instance.Get()) client = s->networkClient.Get();
  if (client && client->isConnected) return client;
  engine::log::Info("rock-paper-scissors: not connected to a game server; nothing is sent");
  return nullptr;
}

void JokenPoManager::Register() {
  if (NetworkClient* client = Connected()) client->Register();
}

void JokenPoManager::DeRegister() {
  if (NetworkClient* client = Connected()) client->DeRegister();
}

void JokenPoManager::DoJokenPo() {
  if (NetworkClient* client = Connected()) client->DoJokenPo(int(JokenPo));
}
