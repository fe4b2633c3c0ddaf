/*
 * Nests the option records by value under one root vector, so a pointer to a record lasts as long
 * as the database lives and its vectors do not change. The records share one interface, which lets
 * the menu show any of them on the same buttons and get the choice back as a number. Fields names
 * the members of a record to a visitor, handing over nested lists whole.
 */
#pragma once
// The avatar customisation options: races, each with its personalities, personality
// configurations by transformation type (and their variations) and bodies (and genders).
// Every option has a name, a description and an icon, and its key field as its id. Authored
// data ("Config/Customization"); read-only.

#include <string>
#include <vector>

#include "characters/customise/UserProperties.h"

// An option of the avatar menu (the same texts in every language).
class ICharacterConfigurationOption {
 public:
  virtual ~ICharacterConfigurationOption() = default;
  virtual std::string Name(int language) const = 0;
  virtual std::string Description(int language) const = 0;
  virtual std::string Icon() const = 0;  // sprite path
  // The key enumeration's number; the manager checks it against the enumeration before using it as
  // a value.
  virtual int Id() const = 0;
};

// The name, description and icon every option record starts with.
struct OptionTexts : ICharacterConfigurationOption {
  std::string name, description, icon;
  std::string Name(int) const override { return name; }
  std::string Description(int) const override { return description; }
  std::string Icon() const override { return icon; }
  // Passes each member by reference under its name, so the visitor can read or fill it. The Fields
  // of a derived record hides this one and calls it by its qualified name first; without that call
  // the three texts would be left out.
  template <class V>
  void Fields(V& v) {
    v("name", name);
    v("description", description);
    v("icon", icon);
  }
};

// A leaf of the tree: one entry of the variation row.
struct PersonalityVariationProperty : OptionTexts {
  UserPersonalityVariationType variation = UserPersonalityVariationType::Variation1;
  int Id() const override { return int(variation); }
  template <class V>
  void Fields(V& v) {
    OptionTexts::Fields(v);
    v("variation", variation);
  }
};

// Groups the variations of one personality; its data list is what the variation row shows.
struct PersonalityVariation : OptionTexts {
  UserPersonalityType personality = UserPersonalityType::Good;
  std::vector<PersonalityVariationProperty> data;
  int Id() const override { return int(personality); }
  template <class V>
  void Fields(V& v) {
    OptionTexts::Fields(v);
    v("personality", personality);
    v("data", data);
  }
};

// Groups variations by personality for one transformation type, and is itself an entry of the
// transformation type row.
struct PersonalityConfiguration : OptionTexts {
  UserTransformationType transformationType = UserTransformationType::Type1;
  std::vector<PersonalityVariation> variationData;
  int Id() const override { return int(transformationType); }
  template <class V>
  void Fields(V& v) {
    OptionTexts::Fields(v);
    v("transformationType", transformationType);
    v("variationData", variationData);
  }
};

// An entry of the personality row. It has no sub-list: variations are reached through
// PersonalityConfiguration instead.
struct PersonalityData : OptionTexts {
  UserPersonalityType personality = UserPersonalityType::Good;
  int Id() const override { return int(personality); }
  template <class V>
  void Fields(V& v) {
    OptionTexts::Fields(v);
    v("personality", personality);
  }
};

// An entry of the gender row, kept under a body so that each body can offer its own genders.
struct GengerConfiguration : OptionTexts {
  UserGenderType type = UserGenderType::Male;
  int Id() const override { return int(type); }
  template <class V>
  void Fields(V& v) {
    OptionTexts::Fields(v);
    v("type", type);
  }
};

struct BodyConfiguration : OptionTexts {
  UserBodyType type = UserBodyType::Young;
  std::vector<GengerConfiguration> genderData;
  int Id() const override { return int(type); }
  template <class V>
  void Fields(V& v) {
    OptionTexts::Fields(v);
    v("type", type);
    v("genderData", genderData);
  }
};

struct RaceConfiguration : OptionTexts {
  UserRace race = UserRace::Human;
  std::vector<PersonalityData> personalityData;
  std::vector<PersonalityConfiguration> personalityConfiguration;
  std::vector<BodyConfiguration> bodyData;
  int Id() const override { return int(race); }
  // Each the first match, or null.
  const PersonalityConfiguration* GetPersonalityConfiguration(UserTransformationType type) const;
  const BodyConfiguration* GetBody(UserBodyType type) const;
  // Static because it searches the given configuration, not this race; the caller picks that
  // configuration by transformation type first.
  static const PersonalityVariation* GetPersonalityVariation(
      const PersonalityConfiguration& configuration, UserPersonalityType personality);
  template <class V>
  void Fields(V& v) {
    OptionTexts::Fields(v);
    v("race", race);
    v("personalityData", personalityData);
    v("personalityConfiguration", personalityConfiguration);
    v("bodyData", bodyData);
  }
};

struct CustomizationDatabase {
  std::vector<RaceConfiguration> raceDatabase;
  // Null when the race is not in the list; otherwise a pointer into raceDatabase.
  const RaceConfiguration* GetRace(UserRace race) const;
  template <class V>
  void Fields(V& v) {
    v("raceDatabase", raceDatabase);
  }
};
