/*
 * Both readers fill a local value through the JSON reader and hand it on only after a full
 * success, so a half-filled record or a list cut short is discarded with its error logged.
 */
#include "multiplayer/lobby/RoomProps.h"

#include "engine/core/Json.h"
#include "engine/core/Log.h"

namespace lg = engine::log;

std::optional<RoomProps> ReadRoom(std::string_view json) {
  RoomProps room;
  std::string error;
  if (!engine::json::FromText(json, room, &error, "room record")) {
    lg::Warning(lg::Cat("the server's room record is dropped: ", error));
    return std::nullopt;
  }
  return room;
}

std::vector<RoomProps> ReadRoomList(std::string_view json) {
  std::vector<RoomProps> rooms;
  std::string error;
  if (!engine::json::FromText(json, rooms, &error, "room list")) {
    lg::Warning(lg::Cat("the server's room list is dropped: ", error));
    return {};
  }
  return rooms;
}
