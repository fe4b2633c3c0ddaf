#pragma once
// The avatar customisation the player has chosen (race, body, gender, transformation type,
// personality and its variation). Held in memory on the service locator only: nothing saves
// or reads it yet. It only ever holds values of the enumerations.

#include "engine/core/Component.h"

enum class UserRace { Human = 0, Zorvek = 1 };
enum class UserBodyType { Young = 0, Kid = 1, Old = 2 };
enum class UserGenderType { Male = 0, Female = 1 };
enum class UserTransformationType { Type1 = 0, Type2, Type3, Type4 };
enum class UserPersonalityType { Good = 0, Malignant, Neutral };
enum class UserPersonalityVariationType { Variation1 = 0, Variation2, Variation3, Variation4 };

// How many values each enumeration has; their numbers run from 0.
template <class E>
constexpr int kUserValues = 0;
template <>
constexpr int kUserValues<UserRace> = 2;
template <>
constexpr int kUserValues<UserBodyType> = 3;
template <>
constexpr int kUserValues<UserGenderType> = 2;
template <>
constexpr int kUserValues<UserTransformationType> = 4;
template <>
constexpr int kUserValues<UserPersonalityType> = 3;
template <>
constexpr int kUserValues<UserPersonalityVariationType> = 4;

// A number from outside (an option of the customisation file) is a value of E.
template <class E>
constexpr bool IsUserValue(int number) {
  return number >= 0 && number < kUserValues<E>;
}

class UserProperties : public engine::Component {
 public:
  UserRace race = UserRace::Human;
  UserBodyType bodyType = UserBodyType::Young;
  UserGenderType genderType = UserGenderType::Male;
  UserTransformationType transformationType = UserTransformationType::Type1;
  UserPersonalityType personalityType = UserPersonalityType::Good;
  UserPersonalityVariationType personalityVariation = UserPersonalityVariationType::Variation1;

  UserRace Race() const { return race; }
  UserBodyType Body() const { return bodyType; }
  UserGenderType Gender() const { return genderType; }
  UserTransformationType TransformationType() const { return transformationType; }
  UserPersonalityType Personality() const { return personalityType; }
  UserPersonalityVariationType PersonalityVariation() const { return personalityVariation; }
  void UpdateRace(UserRace v) { race = v; }
  void UpdateBody(UserBodyType v) { bodyType = v; }
  void UpdateGender(UserGenderType v) { genderType = v; }
  void UpdateTransformationType(UserTransformationType v) { transformationType = v; }
  void UpdatePersonality(UserPersonalityType v) { personalityType = v; }
  void UpdatePersonalityVariation(UserPersonalityVariationType v) { personalityVariation = v; }
};
