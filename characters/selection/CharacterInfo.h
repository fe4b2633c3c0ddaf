#pragma once
// The block that shows a room player: the nickname, the character's name and its menu icon,
// sized and placed by the icon's placement record. A character id that no character of the
// roster has (it comes from the game server) shows "?" and a placeholder picture.

#include "engine/core/Object.h"

namespace engine {
class Image;
class Resources;
class Text;
}  // namespace engine

struct ConfiguracaoPelquin;
struct RoomSingleUserInfo;

struct CharacterInfo {
  engine::Ref<engine::Image> characterIcon;
  engine::Ref<engine::Text> userName, characterName;

  void Configure(const RoomSingleUserInfo& data, const ConfiguracaoPelquin* configuration,
                 engine::Resources& resources);
};
