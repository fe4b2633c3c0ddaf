/*
 * Collects the options of a new room in `roomProperty` and sends them. The path runs from
 * OnSelectMap through the form and the waiting message to CreateRoom, and an error leads back to
 * the form with the record kept. `roomMaxPlayer` is the limit being edited, and it enters the
 * record only when the room is sent. The callbacks hold a reference to this component and test it
 * when they run.
 */
#include "multiplayer/lobby/CreateRoomManager.h"

#include <string>

#include "core/StaticComponents.h"
#include "data/Configuration.h"
#include "engine/core/Log.h"
#include "engine/core/Utf8.h"
#include "multiplayer/connection/MenuServer.h"
#include "multiplayer/connection/NetworkClient.h"
#include "multiplayer/lobby/GlobalMapSelection.h"
#include "ui/MessageMenu.h"
#include "ui/MultipleSelection.h"

namespace lg = engine::log;

FeedbackParam CreateRoomManager::Message(int id, int code) const {
  // A missing feedback group gives a default FeedbackParam, so the dialogs can still be
  // configured.
  const FeedbackProperty* group = feedbackObject.GetData(id);
  return group ? group->GetParam(code) : FeedbackParam{};
}

void CreateRoomManager::OnSelectMap(int id) {
  StaticComponents* s = StaticComponents::instance.Get();
  const Map* map = s && s->configuracaoPelquin ? s->configuracaoPelquin->map.GetMap(id) : nullptr;
  // An unknown id leaves the record as it was and the form closed.
  if (!map) {
    lg::Error(lg::Cat("room creation: no open-room map ", id));
    return;
  }
  roomProperty.roomMap = id;
  // Both values start at the map's player count. For a map of 8 the form shows 8, and
  // `roomPlayerCount` is the ceiling that OnChangeMaxPlayer tests against.
  roomMaxPlayer = map->playerQuantity;
  roomProperty.roomPlayerCount = roomMaxPlayer;
  CreateOption();
}

void CreateRoomManager::CreateOption() {
  MultipleSelectionManager* form = _multipleSelection.Get();
  if (!form) return;
  engine::Ref<CreateRoomManager> self(this);
  // The controls are built only when the dialog accepts this form's code; otherwise it is opened
  // with just the player value refreshed.
  if (form->IsValidParam(kFormCode)) {
    form->ConfigureUI(MultipleSelectionConfiguration(
        "room options",
        [self] {
          if (self) self->OnClose();
        },
        [self] {
          if (self) self->OnSelect();
        }));
    form->CreateInput(SelectInputProperty("Room Name*", [self](const std::string& text) {
      if (self) self->OnFinishInputName(text);
    }));
    // The toggles show what the record will send.
    form->CreateToggle(SelectToggleConfig("Team",
                                          [self](bool on) {
                                            if (self) self->OnChangeTeamMode(on);
                                          }),
                       roomProperty.roomTeam);
    form->CreateToggle(SelectToggleConfig("Direct",
                                          [self](bool on) {
                                            if (self) self->OnChangeDirect(on);
                                          }),
                       roomProperty.roomDirect);
    // The returned control is kept so that later steps can update it; the "1" given here is
    // replaced by the real limit before the form opens.
    maxPlayerComponent = form->CreateValue(SelectValueConfig(
        "Max Player", "1",
        [self] {
          if (self) self->OnChangeMaxPlayer(true);
        },
        [self] {
          if (self) self->OnChangeMaxPlayer(false);
        }));
    form->CreateInput(SelectInputProperty("Room Password*", [self](const std::string& text) {
      if (self) self->OnFinishInputPassword(text);
    }));
    // A newly built form has no name typed in yet; OnFinishInputName enables the button once the
    // length fits.
    form->EnableConfirmButton(false);
  }
  if (SelectValue* value = maxPlayerComponent.Get())
    value->UpdateValue(std::to_string(roomMaxPlayer));
  form->Open(nullptr);
}

void CreateRoomManager::OnFinishInputName(const std::string& text) {
  roomProperty.roomName = text;
  // The limits are in characters, so the length comes from the UTF-8 helper and not from size(),
  // where an accented letter may take two bytes. A name of the wrong length is still stored; it is
  // the disabled button that holds it back.
  const size_t length = engine::utf8::Length(text);
  if (MultipleSelectionManager* form = _multipleSelection.Get())
    form->EnableConfirmButton(length >= kMinName && length <= kMaxName);
}

void CreateRoomManager::OnChangeMaxPlayer(bool increase) {
  if (increase) {
    // Stops at the ceiling: with 4 as the ceiling, 3 goes to 4 and a further press changes
    // nothing.
    if (roomMaxPlayer >= roomProperty.roomPlayerCount) return;
    ++roomMaxPlayer;
  } else {
    // A limit of 3 goes down to 2, and 2 stays, so a room keeps at least two places.
    if (roomMaxPlayer < 3) return;
    --roomMaxPlayer;
  }
  if (SelectValue* value = maxPlayerComponent.Get())
    value->UpdateValue(std::to_string(roomMaxPlayer));
}

void CreateRoomManager::OnSelect() {
  engine::Ref<CreateRoomManager> self(this);
  if (MultipleSelectionManager* form = _multipleSelection.Get())
    form->Close([self] {
      if (self) self->ConfirmMessage();
    });
}

void CreateRoomManager::OnClose() {
  // The callback needs only the map picker, so it holds that reference instead of this
  // component's.
  engine::Ref<GlobalMapSelection> maps = _mapSelection;
  if (MultipleSelectionManager* form = _multipleSelection.Get())
    form->Close([maps] {
      if (maps) maps->OpenSelection();
    });
}

void CreateRoomManager::ConfirmMessage() {
  MessageMenu* message = _messageMenu.Get();
  if (!message) return;
  // No handlers are given, since the wait is ended by the outcome of the request and not by a
  // press.
  message->Configure(Message(1, 1), MessageConfiguration());
  message->ConfigureButtonTittle("Wait..");
  engine::Ref<CreateRoomManager> self(this);
  // The request goes out only once the message is open. OnCreateRoomError relies on this order: it
  // changes the text of the open dialog and does not open it itself.
  message->Open([self] {
    if (self) self->CreateRoom();
  });
}

void CreateRoomManager::CreateRoom() {
  // The record is what is sent, so the edited limit is copied into it here.
  roomProperty.roomPlayerCount = roomMaxPlayer;
  MenuServer* server = MenuServer::instance.Get();
  // Without a server the player gets the same message and way back as after a refusal.
  if (!server) return OnCreateRoomError();
  engine::Ref<CreateRoomManager> self(this);
  // The lobby channel ends the wait: a refusal, no answer in time or a lost connection.
  server->CreateRoom(roomProperty, [self] {
    if (self) self->OnCreateRoomError();
  });
}

void CreateRoomManager::OnCreateRoomError() {
  MessageMenu* message = _messageMenu.Get();
  if (!message) return;
  engine::Ref<MessageMenu> m(message);
  engine::Ref<CreateRoomManager> self(this);
  // Serves both answers of the message; the form reopens only after the message has closed.
  auto back = [m, self] {
    if (m)
      m->Close([self] {
        if (self) self->CreateOption();
      });
  };
  message->Configure(Message(1, 2), MessageConfiguration(back, back));
  message->ConfigureButtonTittle("OK");
  message->HideButtons(true);  // shown
}
