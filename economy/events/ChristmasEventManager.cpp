/*
 * Shows the dark event's window and carries a join request from the button to the server.
 * RequestConnectToEvent checks the character and the connection, closes the window, opens a notice
 * and, once that is open, starts the RequestRoom routine. Failures end in a notice whose close
 * action reopens the window through RequestWindow. The steps are chained by callbacks, each of
 * which tests its reference to this component before using it.
 */
#include "economy/events/ChristmasEventManager.h"

#include "characters/PlayerInfo.h"
#include "core/StaticComponents.h"
#include "core/localisation/TranslateHandler.h"
#include "data/Roster.h"
#include "engine/core/Log.h"
#include "engine/ui/Text.h"
#include "multiplayer/connection/MenuServer.h"
#include "multiplayer/connection/NetworkClient.h"
#include "ui/FlexibleWindow.h"
#include "ui/UiSupport.h"

namespace lg = engine::log;

std::string ChristmasEventManager::WithLineBreaks(const std::string& text) {
  std::string out;
  out.reserve(text.size());
  for (size_t i = 0; i < text.size(); ++i) {
    // The comparison is cut short at the end of the text, so a last single "+" is copied as it is.
    // "a++b" becomes two lines, and "+++" gives a line break followed by "+".
    if (text.compare(i, 2, "++") == 0) {
      out += '\n';
      ++i;
    } else {
      out += text[i];
    }
  }
  return out;
}

FlexibleWindow* ChristmasEventManager::Window() const {
  return _window ? _window.Get() : FlexibleWindow::instance();
}

// A player set on the component wins over the locator's; the result is null when neither is there,
// which callers have to test.
PlayerInfo* ChristmasEventManager::Player() const {
  if (playerInfo) return playerInfo.Get();
  StaticComponents* s = StaticComponents::instance.Get();
  return s ? s->playerAttributes.Get() : nullptr;
}

NetworkClient* ChristmasEventManager::Client() const {
  if (networkClient) return networkClient.Get();
  StaticComponents* s = StaticComponents::instance.Get();
  return s ? s->networkClient.Get() : nullptr;
}

MenuServer* ChristmasEventManager::Server() const {
  return menuServer ? menuServer.Get() : MenuServer::instance.Get();
}

void ChristmasEventManager::RequestWindow() {
  const std::string description = WithLineBreaks(TranslateHandler::GetMessage("darkEvent"));
  engine::Ref<ChristmasEventManager> self(this);
  Open([self, description] {
    // The text is written only once the window has opened, from a description translated
    // beforehand.
    if (self && self->descriptionText) self->descriptionText->SetText(description);
  });
}

void ChristmasEventManager::Open(Action onOpen) {
  if (!_animation) return lg::Error("dark event: no window");
  _animation->Open(_windowParam, std::move(onOpen));
}

// The callback runs even when there is no window to close, so the notices that wait for it still
// appear. Open differs: without a window it logs an error and drops its callback.
void ChristmasEventManager::ExternalClose(Action onClosed) {
  if (!_animation) {
    if (onClosed) onClosed();
    return;
  }
  _animation->Close(_windowParam, std::move(onClosed));
}

void ChristmasEventManager::Close() {
  ExternalClose(nullptr);
}

// Takes a message key, not a text. The window closes first, the notice follows, and closing the
// notice brings the window back.
void ChristmasEventManager::ShowError(const std::string& key) {
  engine::Ref<ChristmasEventManager> self(this);
  ExternalClose([self, key] {
    FlexibleWindow* window = self ? self->Window() : nullptr;
    if (!window) return lg::Error("dark event: no window for the notice");
    engine::Ref<FlexibleWindow> w(window);
    window->RequestNotice(
        "Error", TranslateHandler::GetMessage(key),
        [self, w] {
          if (w)
            w->Close([self] {
              if (self) self->RequestWindow();
            });
        },
        nullptr);
  });
}

void ChristmasEventManager::RequestConnectToEvent() {
  PlayerInfo* player = Player();
  const Character* character = player ? player->GetCharacter() : nullptr;
  // A missing player or character is answered like a character of the wrong kind.
  if (!character || !character->IsBlack) return ShowError("darkOnly");
  NetworkClient* client = Client();
  if (!client || !client->isConnected) return ShowError("connectServer");
  engine::Ref<ChristmasEventManager> self(this);
  ExternalClose([self] {
    FlexibleWindow* window = self ? self->Window() : nullptr;
    if (!window) return lg::Error("dark event: no window for the notice");
    // No close button while the request is under way; its outcome gives the notice one.
    window->RequestNotice(Hooks().Translate("Connecting"), Hooks().Translate(kConnecting), nullptr,
                          [self] {
                            if (!self) return;
                            // Stopping the earlier routine first leaves at most one request
                            // waiting, so a repeated join does not ask for two rooms.
                            self->StopRoutine("DarkEventRequest");
                            self->StartRoutine(self->RequestRoom(), "DarkEventRequest");
                          });
  });
}

engine::Routine ChristmasEventManager::RequestRoom() {
  co_await engine::WaitForSeconds{kRequestDelay};
  // The services are looked up after the wait, and the connection is tested again, because it can
  // be lost during the delay.
  MenuServer* server = Server();
  NetworkClient* client = Client();
  if (!server || !client || !client->isConnected) {
    lg::Warning("dark event: the connection is gone; the room is not asked for");
    OnRoomFailed();
    co_return;
  }
  engine::Ref<ChristmasEventManager> self(this);
  // The callback handles failure only; nothing is done here when the room is entered.
  server->CreateDirectRoom([self](const FeedbackData&) {
    if (self) self->OnRoomFailed();
  });
}

void ChristmasEventManager::OnRoomFailed() {
  FlexibleWindow* window = Window();
  if (!window) return;
  engine::Ref<ChristmasEventManager> self(this);
  engine::Ref<FlexibleWindow> w(window);
  // The "Connecting" notice was opened without a close action, so this replaces its message and
  // supplies one that leads back to the event window.
  window->OverrideNotice(TranslateHandler::GetMessage("darkEventFailed"), [self, w] {
    if (w)
      w->Close([self] {
        if (self) self->RequestWindow();
      });
  });
}
