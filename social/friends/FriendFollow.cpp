/*
 * Brings the player into the room of a chosen friend. StartFollowPlayer turns away an offline
 * friend, otherwise it shows a notice and lets TryToFollowPlayer ask the game server. Callback
 * turns the answer into a refusal message or a room, which is compared with the private room list
 * before JoinRoom hands it on. request_ ties these steps together: each wait keeps the number it
 * started with, and a callback whose number is no longer current does nothing.
 */
#include "social/friends/FriendFollow.h"

#include "engine/core/Log.h"
#include "multiplayer/connection/MenuServer.h"
#include "multiplayer/connection/NetworkClient.h"
#include "multiplayer/lobby/RoomManager.h"
#include "multiplayer/lobby/RoomProps.h"
#include "social/friends/FriendListSelection.h"
#include "social/screens/SocialScreensData.h"
#include "social/screens/SocialSupport.h"
#include "ui/MessageMenu.h"
#include "ui/MultipleSelection.h"

namespace lg = engine::log;

void FriendFollow::StartFollowPlayer(const DatabaseUser& user) {
  engine::Ref<MessageMenu> message = _messageMenu;
  if (user.userStatus == UserStatus::Offline) {
    engine::Ref<MultipleSelectionManager> d = _multipleSelection;
    // Confirming this message leads back to the options dialog, where another friend or action can
    // be picked.
    return social::Show(message, socialtext::Catalogue(feedbackObject, 0, 3),
                        social::CloseThen(message, [d] {
                          if (d) d->Open(nullptr);
                        }));
  }
  engine::Ref<FriendFollow> self(this);
  social::Show(message, socialtext::Catalogue(feedbackObject, 0, 5), nullptr, [self, user] {
    if (self) self->TryToFollowPlayer(user);
  });
}

void FriendFollow::TryToFollowPlayer(const DatabaseUser& user) {
  lg::Info("Trying..");
  MenuServer* lobby = social::Lobby();
  // "#0" is also produced here, so a missing connection takes the same path as that reply and ends
  // in message 11.
  if (!social::Connected() || !lobby) return Callback("#0");
  // For example, the first request gets number 1. If the timeout raises request_ to 2, an answer
  // that arrives later still carries 1 and is dropped.
  const int request = ++request_;
  engine::Ref<FriendFollow> self(this);
  lobby->TryToFollowPlayer(
      [self, request](const std::string& reply) {
        if (self && request == self->request_) self->Callback(reply);
      },
      user.userId);
  StopRoutine("AnswerTimeout");
  StartRoutine(AnswerTimeout(request), "AnswerTimeout");
}

engine::Routine FriendFollow::AnswerTimeout(int request) {
  co_await engine::WaitForSecondsRealtime{kAnswerTimeout};
  if (request != request_) co_return;
  // Raised before the refusal is shown, so a late answer cannot replace the message or start a
  // join.
  ++request_;
  lg::Warning("follow: the game server did not answer in time");
  Refuse(10);
}

void FriendFollow::Refuse(int code) {
  engine::Ref<FriendListMenu> menu = _menu;
  social::Replace(_messageMenu, socialtext::Catalogue(feedbackObject, 0, code),
                  social::CloseThen(_messageMenu, [menu] {
                    if (menu) menu->Open();
                  }));
}

void FriendFollow::Callback(const std::string& reply) {
  // Ends the wait for the answer: a timeout or a second reply with the old number no longer
  // matches.
  ++request_;
  StopRoutine("AnswerTimeout");
  if (reply == "#0") {
    lg::Info("Check connection");
    return Refuse(11);
  }
  if (reply == "#1") return Refuse(7);
  if (reply == "#2") return Refuse(8);
  std::optional<RoomProps> room = ReadRoom(reply);
  if (!room) {
    lg::Warning("follow: the friend's room record cannot be read");
    return Refuse(12);
  }
  // The answer carries no password: whether the room has one, the room lists say, as for any
  // room the player picks there (a room with a password is in the private list).
  NetworkClient* client = social::Client();
  if (!client) return Refuse(11);
  const int request = ++request_;
  engine::Ref<FriendFollow> self(this);
  client->GetRoomList("Private", [self, request, room = *room](const std::vector<RoomProps>& list) {
    if (!self || request != self->request_) return;
    RoomProps chosen = room;
    // A room that is not in the private list keeps the record from the answer; a listed one is
    // replaced whole by its entry in the list.
    for (const RoomProps& listed : list)
      if (listed.groupID == room.groupID) chosen = listed;
    self->JoinRoom(chosen);
  });
}

void FriendFollow::JoinRoom(const RoomProps& room) {
  engine::Ref<RoomManager> rooms = _roomManager;
  if (!_messageMenu || !rooms) return;
  _messageMenu->Close([rooms, room] {
    if (rooms) rooms->OnSelectRoom(room, false);
  });
}
