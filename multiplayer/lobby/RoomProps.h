#pragma once
// The room record the game server sends in its room lists and when it places the player in a
// room, and the readers of those JSON texts. The reader is the one place where a room from the
// server is checked: a text that does not parse, or a value of the wrong kind, is logged and
// read as nothing (an empty list, no room), so a bad answer never reaches the screens.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

// Kind of the current match.
enum class RoomType { Open = 0, Single = 1 };

struct RoomProps {
  std::string roomName;
  std::string roomPassword;  // empty for an open room
  int roomMap = 0;           // id of a map of the open-room map list
  int groupID = 0;           // the server's player group of the room
  int roomMaxPlayers = 0;
  int roomCurrentPlayers = 0;
  std::string roomGameType;  // key of a game type; "GV" is the beast-form type
  bool roomDirect = false;
  bool roomTeam = false;

  bool HasPassword() const { return !roomPassword.empty(); }
  bool IsBeastRoom() const { return roomGameType == kBeastGameType; }

  static constexpr std::string_view kBeastGameType = "GV";

  template <class V>
  void Fields(V& v) {
    v("roomName", roomName);
    v("roomPassword", roomPassword);
    v("roomMap", roomMap);
    v("groupID", groupID);
    v("roomMaxPlayers", roomMaxPlayers);
    v("roomCurrentPlayers", roomCurrentPlayers);
    v("roomGameType", roomGameType);
    v("roomDirect", roomDirect);
    v("roomTeam", roomTeam);
  }
};

// One room record; none (logged) when the text is not one.
std::optional<RoomProps> ReadRoom(std::string_view json);
// A list of room records; empty (logged) when the text is not one.
std::vector<RoomProps> ReadRoomList(std::string_view json);
