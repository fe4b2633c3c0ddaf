#pragma once
// Enumerations of the fighter that travel in remote calls and spawn values (the numbers are
// the wire form), and its physics layers and team codes. `AttributeType` is a data record
// of the techniques.

// The team a fighter plays for, kept by its transform controller.
enum class PlayerTeam { None = 0, Team1 = 1, Team2 = 2 };

// The kind of form a fighter is in.
enum class TransformationType { basic = 0, beast = 1, ability = 2, abilityCallback = 3 };
// The form an ability gives (the fury form).
constexpr bool IsAbilityForm(TransformationType type) {
  return type == TransformationType::ability || type == TransformationType::abilityCallback;
}

// The attribute named by a form change with a custom attribute.
enum class CharacterAttribute { Attack = 0, Defense = 1, Speed = 2, Energy = 3 };

// The fighter's physics layers.
namespace FighterLayer {
// Scenery the ground probe stands on.
inline constexpr int kGround = 8;
inline constexpr int kDeathZone = 9;
inline constexpr int kLocalNoTeam = 10;
inline constexpr int kTeam1 = 12;
inline constexpr int kTeam2 = 13;
inline constexpr int kResetZone = 14;
inline constexpr int kTeleporting = 15;
inline constexpr int kRemoteNoTeam = 16;
inline constexpr int kDead = 19;
inline constexpr int kFadingScenery = 20;
}  // namespace FighterLayer

// Team codes of the spawn values.
inline constexpr const char* kNoTeam = "NT";
inline constexpr const char* kTeam1Code = "T1";
inline constexpr const char* kTeam2Code = "T2";
