#pragma once
// The thirteen values with which the game server instantiates a fighter, in their wire
// order, and the position sample its owner sends at every synchronisation step.

#include <cstdint>
#include <optional>
#include <string>

#include "engine/core/Math.h"
#include "engine/net/NetValue.h"

namespace engine {
class NetReader;
}

struct FighterSpawnData {
  std::string ownerName;         // 1: the object's name and the shown name
  int32_t ownerId = 0;           // 2: the owner's network player id
  std::string team;              // 3: "NT", "T1" or "T2"
  std::string playerProperties;  // 4: the owner's selection as JSON
  int32_t ranking = 0;           // 5: read and not used
  std::string playerTag;         // 6
  int32_t colorId = 0;           // 7: handed on and not used
  std::string upgrades;          // 8: upgrade levels as a JSON list of integers
  std::string clanName;          // 9
  int32_t clanColor = 0;         // 10: index into the clan colours
  int32_t privilege = 0;         // 11
  std::string equipment;         // 12: equipped pieces as JSON; may be empty
  int32_t baseLayer = 0;         // 13: the outfit's drawing band

  // Exactly the thirteen values of the right types, or none (logged, naming what was wrong).
  static std::optional<FighterSpawnData> Read(engine::NetReader& data);
  // The values in wire order.
  engine::NetValues ToValues() const;
};

struct FighterSyncState {
  engine::Vector3 position;
  // Displacement over the owner's last frame (world units per frame).
  engine::Vector3 displacement;
};
