#pragma once
// The avatar customisation menu: one row of option buttons at a time (personality, its
// variation, transformation type, race, body, gender), read from the customisation database;
// a choice is written into UserProperties and logged, and saved nowhere. An option whose id is
// no value of its enumeration (a damaged file) is refused with a log line. The rows that depend
// on an earlier choice show the sub-lists of authored stand-in values (fake personality,
// transformation type and body), race always Human.

#include <functional>
#include <memory>
#include <vector>

#include "characters/customise/CharacterConfigurationUI.h"
#include "characters/customise/CustomizationDatabase.h"
#include "engine/core/Component.h"

class UserProperties;

class CharacterConfigurationManager : public engine::Component {
 public:
  using Option = ICharacterConfigurationOption;
  engine::Ref<CharacterConfigurationUI> _ui;
  std::shared_ptr<const CustomizationDatabase> database;
  engine::Ref<UserProperties> userProperties;
  UserPersonalityType fakePersonality = UserPersonalityType::Good;
  UserTransformationType fakeTransformationType = UserTransformationType::Type1;
  UserBodyType fakeBody = UserBodyType::Young;

  void ConfigurePersonalitySelection();
  void ConfigureVariationSelection();
  void ConfigureTransformationTypeSelection();
  void ConfigureRaceSelection();
  void ConfigureBodyTypeSelection();
  void ConfigureGenderTypeSelection();

  void OnSelectPersonality(const Option& option);
  void OnSelectVariation(const Option& option);
  void OnSelectTransformationType(const Option& option);
  void OnSelectRace(const Option& option);
  void OnSelectBodyType(const Option& option);
  void OnSelectGenderType(const Option& option);

  void ConfigureButtons(const std::vector<const Option*>& data,
                        std::function<void(const Option&)> onClickEvent);

 private:
  const RaceConfiguration* Human() const;
  template <class T>
  void Show(const std::vector<T>* options,
            void (CharacterConfigurationManager::*choose)(const Option&));
};
