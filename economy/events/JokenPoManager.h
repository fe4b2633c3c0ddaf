#pragma once
// The rock-paper-scissors event, played with developer keys over the game-server connection:
// F9 registers for the event, F10 leaves it and F11 plays the chosen hand; keys pressed in the
// same frame act in that order. The server decides every round and the client expects no
// answer. The keys act only with the developer setting on and while the connection is up.

#include "engine/core/Component.h"
#include "engine/core/Object.h"

class NetworkClient;

// A hand, sent as its number.
enum class JokenPo { None = 0, Scissors = 1, Paper = 2, Rock = 3 };

class JokenPoManager : public engine::Component {
 public:
  ::JokenPo JokenPo = ::JokenPo::Paper;
  // The locator's client when unset.
  engine::Ref<NetworkClient> networkClient;

  void Update() override;
  void Register();
  void DeRegister();
  void DoJokenPo();

 private:
  // The connected client, or null (logged).
  NetworkClient* Connected() const;
};
