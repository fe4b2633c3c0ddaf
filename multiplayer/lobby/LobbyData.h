#pragma once
// The texts and choices of the lobby screens, set as one data asset ("Config/Lobby"): the
// connect control's titles and five texts, the room screen's message catalogue, the password
// prompt, the entries of the lobby chooser, the texts of open-room creation and those of
// watching a room.

#include <memory>
#include <string>
#include <vector>

#include "data/Feedback.h"
#include "data/LanguageRecords.h"
#include "ui/Interfaces.h"

namespace engine {
class World;
}

struct ConnectScreenData {
  TittleOptions tittleOptions;
  // 0 one host (xxx: country or host name), 1 several hosts (xxx: country), 2 connecting,
  // 3 the server is full, 4 the attempt failed.
  std::vector<LanguageOptions> languageOptions;
  template <class V>
  void Fields(V& v) {
    v("tittleOptions", tittleOptions);
    v("languageOptions", languageOptions);
  }
};

// An entry of the lobby chooser; its id selects the action.
struct LobbyEntry {
  std::string id;
  std::string icon;  // sprite path
  LanguageOptions tittle;
  LanguageOptions description;
  template <class V>
  void Fields(V& v) {
    v("id", id);
    v("icon", icon);
    v("tittle", tittle);
    v("description", description);
  }
};

struct RoomScreenData {
  FeedbackListObject feedbackObject;
  // The password prompt's title and description, one per language.
  std::vector<std::string> passwordTittle;
  std::vector<std::string> passwordDescription;
  int passwordMaxLetters = 16;
  TittleOptions options;
  std::vector<LobbyEntry> selectionObject;
  std::vector<LobbyEntry> selectionObjectFind;
  template <class V>
  void Fields(V& v) {
    v("feedbackObject", feedbackObject);
    v("passwordTittle", passwordTittle);
    v("passwordDescription", passwordDescription);
    v("passwordMaxLetters", passwordMaxLetters);
    v("options", options);
    v("selectionObject", selectionObject);
    v("selectionObjectFind", selectionObjectFind);
  }
};

// Open-room creation: the form's catalogue ((1, 1) waiting, (1, 2) refused), the choosers'
// titles and the entries of the chooser of creation actions.
struct CreateRoomData {
  FeedbackListObject feedbackObject;
  TittleOptions actionOptions;
  TittleOptions gameTypeOptions;
  TittleOptions mapOptions;
  std::vector<LobbyEntry> selectionObject;
  std::vector<LobbyEntry> selectionObjectCreate;
  template <class V>
  void Fields(V& v) {
    v("feedbackObject", feedbackObject);
    v("actionOptions", actionOptions);
    v("gameTypeOptions", gameTypeOptions);
    v("mapOptions", mapOptions);
    v("selectionObject", selectionObject);
    v("selectionObjectCreate", selectionObjectCreate);
  }
};

// Watching a room: the menu's catalogue ((3, 1) waiting, (3, 2) refused) and the arena's
// ((3, 3) ended, (3, 4) greeting, (3, 5) leaving).
struct SpectatorData {
  FeedbackListObject feedbackObject;
  FeedbackListObject arenaFeedbackObject;
  template <class V>
  void Fields(V& v) {
    v("feedbackObject", feedbackObject);
    v("arenaFeedbackObject", arenaFeedbackObject);
  }
};

struct LobbyData {
  ConnectScreenData connect;
  RoomScreenData rooms;
  CreateRoomData create;
  SpectatorData spectator;
  template <class V>
  void Fields(V& v) {
    v("connect", connect);
    v("rooms", rooms);
    v("create", create);
    v("spectator", spectator);
  }
};

// The asset, or empty texts (logged) when it is missing or damaged.
std::shared_ptr<const LobbyData> LoadLobbyData(engine::World& world);
